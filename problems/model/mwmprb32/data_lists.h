// The containers that carry texts and typed values into a problem, and the detail item that keeps such values.
// Copies are shallow. Counts and lengths have 16 bits, and whatever would pass them is refused with 0.
#pragma once

#include <cstdint>

#include "problems/model/problem.h"

// What the two `find`s answer when nothing matches.
inline constexpr uint16_t kNoEntry = 0xFFFF;

// A list of owned copies of strings.
class MWMPRB32_CLASS MwDetailList {
 public:
  MwDetailList() = default;
  ~MwDetailList();

  // 0 for NULL. A position beyond the end appends.
  int add(const char* text);
  int insert(int position, const char* text);
  // Frees all strings.
  void empty();
  // The first entry of which the text is a prefix, or which is a prefix of the text, without regard to case.
  // Empty strings match nothing.
  uint16_t find(const char* text) const;
  uint16_t count() const { return count_; }
  // NULL beyond the count, and for a string that has been moved into a problem.
  char* entry(int index) const;

 private:
  friend class ProblemSet;
  uint16_t count_ = 0;
  char** entries_ = nullptr;
};

// A persistent list of typed blocks of bytes.
class MWMPRB32_CLASS MwGenericDataList : public MwPersistentObject {
 public:
  static constexpr uint16_t kTextType = 1;

  MwGenericDataList();

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~MwGenericDataList() override;

  // Appends a copy of the data; a text gets a NUL, which counts in its stored length. 0 for NULL or no length.
  int add(const void* data, unsigned length, unsigned type);
  // Inserts exactly these bytes, whatever the type. A position beyond the end appends.
  int insert(int position, const void* data, uint16_t length, uint16_t type);
  // Frees all entries.
  void empty();
  // The first entry that begins with the key, without regard to case.
  uint16_t find(const void* key, uint16_t length) const;
  uint16_t count() const { return count_; }
  // NULL or 0 beyond the count.
  void* entry(int index) const;
  uint16_t entry_len(int index) const;
  uint16_t entry_type(int index) const;

 private:
  struct Entry {
    uint16_t type;
    uint16_t length;
    void* data;
  };

  Entry EntryAt(int index) const;
  int InsertCopy(int position, const void* data, unsigned length, Entry entry);

  uint16_t count_ = 0;
  Entry* entries_ = nullptr;
};

// A detail item that carries typed values beside its text.
class MWMPRB32_CLASS StrElemPlusData : public StringElem {
 public:
  StrElemPlusData();
  explicit StrElemPlusData(MW_List* owner);
  StrElemPlusData(MW_List* owner, const char* text);

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~StrElemPlusData() override;

  // 1 when the signature is intact.
  int verify() const;
  // Both answer this element, or NULL on failure. add_values copies each entry as it is and refuses an empty list.
  StringElem* add_value(const void* data, uint16_t length, uint16_t type);
  StringElem* add_values(const MwGenericDataList* values);
  // NULL when there is no such value. The out pointers may be NULL.
  void* get_data(uint16_t index, uint16_t* length, uint16_t* type) const;

 private:
  static constexpr uint32_t kSignature = 0xAAADCCAB;

  MwGenericDataList* GetDataPtr();

  uint32_t signature_ = kSignature;
  MwGenericDataList* values_ = nullptr;
};
