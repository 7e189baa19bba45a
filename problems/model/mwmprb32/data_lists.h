// The containers that carry texts and typed values into a problem, and the detail item that keeps such values.
// Copies are shallow. Counts and lengths have 16 bits, and whatever would pass them is refused with 0. The members take
// pointers to what they only read without const, as the problem libraries expect.
#pragma once

#include <cstdint>

#include "problems/model/problem.h"

// What the two `find`s answer when nothing matches.
inline constexpr uint16_t kNoEntry = 0xFFFF;

// A list of owned copies of strings.
class MWMPRB32_CLASS MwDetailList {
 public:
  MwDetailList() = default;
  MwDetailList(const MwDetailList&) = default;
  MwDetailList& operator=(const MwDetailList& other);
  ~MwDetailList();

  // 0 for NULL. A position beyond the end appends.
  int add(char* text);
  int insert(int position, char* text);
  // Frees all strings.
  void empty();
  // The first entry of which the text is a prefix, or which is a prefix of the text, without regard to case.
  // Empty strings match nothing.
  uint16_t find(char* text);
  uint16_t count();
  // NULL beyond the count, and for a string that has been moved into a problem.
  char* entry(int index);

  // The same for a caller's own texts and lists. Compiled into the caller.
  int add(const char* text) { return add(InText(text)); }
  int add(std::nullptr_t) { return 0; }
  uint16_t count() const { return count_; }
  char* entry(int index) const { return index >= 0 && index < count_ ? entries_[index] : nullptr; }

 private:
  friend class ProblemSet;
  friend struct DataListLayout;
  uint16_t count_ = 0;
  char** entries_ = nullptr;
};

// A persistent list of typed blocks of bytes.
class MWMPRB32_CLASS MwGenericDataList : public MwPersistentObject {
 public:
  static constexpr uint16_t kTextType = 1;

  MwGenericDataList();
  MW_SHALLOW_COPY(MwGenericDataList);

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~MwGenericDataList() override;

  // Appends a copy of the data; a text gets a NUL, which counts in its stored length. 0 for NULL or no length.
  int add(void* data, unsigned length, unsigned type);
  // Inserts exactly these bytes, whatever the type. A position beyond the end appends.
  int insert(int position, void* data, unsigned short length, unsigned short type);
  // Frees all entries.
  void empty();
  // The first entry that begins with the key, without regard to case.
  unsigned short find(void* key, unsigned short length);
  unsigned short count();
  // NULL or 0 beyond the count.
  void* entry(int index);
  unsigned short entry_len(int index);
  unsigned short entry_type(int index);

  // The same for a caller's own values and lists. Compiled into the caller.
  int add(const void* data, unsigned length, unsigned type) {
    return add(const_cast<void*>(data), length, type);  // NOLINT(cppcoreguidelines-pro-type-const-cast): only copied
  }
  unsigned short count() const { return count_; }

 private:
  friend struct DataListCells;  // the library's own
  friend struct DataListLayout;
  struct Entry {
    uint16_t type;
    uint16_t length;
    void* data;
  };

  uint16_t count_ = 0;
  Entry* entries_ = nullptr;
};

// A detail item that carries typed values beside its text.
class MWMPRB32_CLASS StrElemPlusData : public StringElem {
 public:
  StrElemPlusData();
  explicit StrElemPlusData(MW_List* owner);
  StrElemPlusData(MW_List* owner, char* text);
  MW_SHALLOW_COPY(StrElemPlusData);

  int Load(MwStream* stream) override;
  int Save(MwStream* stream) override;
  void GetCLSID(GUID* clsid) override;
  ~StrElemPlusData() override;

  // 1 when the signature is intact.
  int verify();
  // Both answer this element, or NULL on failure. add_values copies each entry as it is and refuses an empty list.
  StringElem* add_value(void* data, unsigned short length, unsigned short type);
  StringElem* add_values(MwGenericDataList* values);
  // NULL when there is no such value. The out pointers may be NULL.
  void* get_data(unsigned short index, unsigned short* length, unsigned short* type);

 private:
  friend struct DataListLayout;
  static constexpr uint32_t kSignature = 0xAAADCCAB;

  MwGenericDataList* GetDataPtr();

  uint32_t signature_ = kSignature;
  MwGenericDataList* values_ = nullptr;
};

MW_DEFINE_SHALLOW_COPY(MwGenericDataList);
MW_DEFINE_SHALLOW_COPY(StrElemPlusData);

#if defined(_WIN32)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct DataListLayout {
  static_assert(sizeof(MwDetailList) == 8 && offsetof(MwDetailList, entries_) == 4);
  static_assert(sizeof(MwGenericDataList::Entry) == 8 && offsetof(MwGenericDataList::Entry, length) == 2 &&
                offsetof(MwGenericDataList::Entry, data) == 4);
  static_assert(sizeof(MwGenericDataList) == 12 && offsetof(MwGenericDataList, count_) == 4 &&
                offsetof(MwGenericDataList, entries_) == 8);
  static_assert(sizeof(StrElemPlusData) == 40 && offsetof(StrElemPlusData, signature_) == 32 &&
                offsetof(StrElemPlusData, values_) == 36);
};
#pragma GCC diagnostic pop
#endif
