// A list of untyped pointers, its nodes, and a list of the comma-separated fields of a line.
// Assignment is shallow throughout: both sides then share their nodes, and only one of them may be destroyed.
#pragma once

#include <windows.h>

#ifdef mwvlst32_EXPORTS
#define MWVLST32_CLASS __declspec(dllexport)
#else
#define MWVLST32_CLASS __declspec(dllimport)
#endif

class CVList;

// A node, through which callers walk a list.
class MWVLST32_CLASS CIterator {
 public:
  ~CIterator();  // NOLINT(performance-trivially-destructible): an export, which callers of the DLL bind to
  CIterator& operator=(const CIterator& other);

  void* Obj() const;
  CVList* Owner() const;

 private:
  friend class CVList;
  explicit CIterator(void* object = nullptr);

  void* object_;
  CVList* owner_ = nullptr;
  CIterator* next_ = nullptr;
  CIterator* previous_ = nullptr;
};

// Owns its nodes, never the objects. A BOOL result is FALSE when memory has run out; the list is then unchanged.
class MWVLST32_CLASS CVList {
 public:
  CVList();
  CVList(const CVList&) = delete;
  ~CVList();
  CVList& operator=(const CVList& other);

  // Must come before every other member but Empty and Length.
  BOOL Init();

  BOOL Empty() const;
  int Length() const;

  // Null when there is no such node.
  CIterator* First() const;
  CIterator* Last() const;
  CIterator* Next(CIterator* node) const;
  CIterator* Prev(CIterator* node) const;
  CIterator* Find(void* object) const;

  BOOL Append(void* object);
  BOOL Prepend(void* object);
  BOOL InsertAfter(void* object, CIterator* node);   // a null node: at the front
  BOOL InsertBefore(void* object, CIterator* node);  // a null node: at the end

  // Deletes the node and returns its object.
  void* Unlink(CIterator* node);
  void UnlinkAll();

 protected:
  void CleanUp();

 private:
  int count_ = 0;
  CIterator* sentinel_ = nullptr;  // closes the ring
};

// Its objects are strings, which it owns.
class MWVLST32_CLASS CTokenList : public CVList {
 public:
  CTokenList();
  ~CTokenList();
  CTokenList& operator=(const CTokenList& other);

  // Fields are separated by commas and may be quoted with ' or "; a semicolon ends the line.
  BOOL Init(char* line);

  // Shows the tokens in a message box, as many as the buffer holds, and leaves that text in the buffer.
  void Display(HWND owner, char* buffer, int size);

 protected:
  void CleanUp();

 private:
  BOOL AddToken(char* text, int trim);
  BOOL Parse(char* line);
};
