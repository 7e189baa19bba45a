// Marks the classes that a library of the problem model exports whole.
//
// The model's headers need nothing of Win32, so that the readers of stored records also build for the fuzzers.
#pragma once

#ifdef _WIN32
#define MW_EXPORTED_CLASS __declspec(dllexport)
#else
#define MW_EXPORTED_CLASS
#endif

#ifdef mwputl32_EXPORTS
#define MWPUTL32_CLASS MW_EXPORTED_CLASS
#else
#define MWPUTL32_CLASS
#endif

#ifdef mwmprb32_EXPORTS
#define MWMPRB32_CLASS MW_EXPORTED_CLASS
#else
#define MWMPRB32_CLASS
#endif

// A member that is defined in its declaration. Every caller compiles its own; inline_members.cpp exports a copy.
#ifdef MW_EXPORT_INLINE_MEMBERS
#define MW_INLINE_MEMBER MW_EXPORTED_CLASS
#else
#define MW_INLINE_MEMBER
#endif
