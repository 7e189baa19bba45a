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

// The member-wise copy of a class, which shares what the source owns. Where it is exported it is written apart from the
// declaration, because a member that is defaulted in its declaration is compiled only where it is used. Elsewhere it
// is defaulted there, so that a library that exports a class whole has no copy of it to export.
// NOLINTBEGIN(bugprone-macro-parentheses): names of classes cannot stand in parentheses
#ifdef MW_EXPORT_INLINE_MEMBERS
#define MW_SHALLOW_COPY(Class)          \
  MW_INLINE_MEMBER Class(const Class&); \
  MW_INLINE_MEMBER Class& operator=(const Class&)
#define MW_DEFINE_SHALLOW_COPY(Class)          \
  inline Class::Class(const Class&) = default; \
  inline Class& Class::operator=(const Class&) = default
#else
#define MW_SHALLOW_COPY(Class)   \
  Class(const Class&) = default; \
  Class& operator=(const Class&) = default
#define MW_DEFINE_SHALLOW_COPY(Class) static_assert(true, #Class " is copied where it is used")
#endif
// NOLINTEND(bugprone-macro-parentheses)
