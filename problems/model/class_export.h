// Marks the classes that a library of the problem model exports whole.
//
// The model's headers need nothing of Win32, so that the readers of stored records also build for the fuzzers.
#pragma once

#ifdef _WIN32
#define MW_EXPORTED_CLASS __declspec(dllexport)
#else
#define MW_EXPORTED_CLASS
#endif

// The shared classes. MWPUTL32 holds their bodies; a source file that defines MW_EXPORT_INLINE_MEMBERS exports a copy
// of the members that are written in the declarations.
#if defined(mwputl32_EXPORTS) || defined(MW_EXPORT_INLINE_MEMBERS)
#define MWPUTL32_CLASS MW_EXPORTED_CLASS
#else
#define MWPUTL32_CLASS
#endif

#if defined(mwmprb32_EXPORTS) || defined(MW_EXPORT_INLINE_MEMBERS)
#define MWMPRB32_CLASS MW_EXPORTED_CLASS
#else
#define MWMPRB32_CLASS
#endif
