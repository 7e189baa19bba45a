// The base of every object that can be stored, and the stream that records are written to and read from.
//
// A record is the class identifier, the version word, the class's own fields and then the record of its base class.
// stored_record.h has the steps that every Load and Save shares.
#pragma once

#include <cstdint>

#include "problems/model/class_export.h"
#include "problems/model/class_ids.h"

class MwPersistentObject;

// Every operation answers 0 on failure. The order of the slots is fixed.
class MwStream {
 public:
  virtual void Reserved0() {}
  // The caller owns the string and frees it with free(). A string that was written as NULL comes back as NULL.
  virtual int ReadString(char** text) = 0;
  virtual int ReadWord(uint16_t* value) = 0;
  virtual int ReadDword(uint32_t* value) = 0;
  virtual void Reserved4() {}
  // Loads the object whose identifier the caller has just read; kNoObjectClsid gives NULL. The caller owns it.
  virtual int ReadObject(GUID clsid, MwPersistentObject** object) = 0;
  virtual void Reserved6() {}
  // Reads exactly `count` bytes.
  virtual int ReadBytes(void* buffer, uint32_t count) = 0;
  virtual int WriteString(char* text) = 0;
  virtual int WriteWord(uint16_t value) = 0;
  virtual int WriteDword(uint32_t value) = 0;
  virtual void Reserved11() {}
  // Writes the object's whole record, or kNoObjectClsid for NULL.
  virtual int WriteObject(MwPersistentObject* object) = 0;
  virtual void Reserved13() {}
  virtual int WriteBytes(const void* buffer, uint32_t count) = 0;

 protected:
  ~MwStream() = default;
};

// Copies of the derived classes are shallow: a copy shares the strings and lists of its source, so only one of the two
// may ever be destroyed. All members of this class are written here.
class MwPersistentObject {
 public:
  MW_INLINE_MEMBER MwPersistentObject();
  MW_SHALLOW_COPY(MwPersistentObject);

  // Reads the record from its version word on. After a failure (0) the object is good only for being destroyed.
  virtual int Load(MwStream* stream) = 0;
  // Writes the whole record, beginning with the class identifier; 0 on failure.
  virtual int Save(MwStream* stream) = 0;
  virtual void GetCLSID(GUID* clsid) = 0;
  MW_INLINE_MEMBER virtual ~MwPersistentObject() {}
};

inline MwPersistentObject::MwPersistentObject() = default;
MW_DEFINE_SHALLOW_COPY(MwPersistentObject);
