// The persistent list of typed values, and the detail item that carries one.
#include <cctype>
#include <new>

#include "problems/model/mwmprb32/counted_array.h"
#include "problems/model/mwmprb32/data_lists.h"
#include "problems/model/stored_record.h"

namespace {

// The spare NUL keeps a caller who reads a damaged text entry as a string inside the block.
void* NewZeroedBlock(uint16_t length) { return std::calloc(length + 1u, 1); }

bool IsSameIgnoringCase(const void* first, const void* second, uint16_t length) {
  const auto* bytes = static_cast<const unsigned char*>(first);
  return std::equal(bytes, bytes + length, static_cast<const unsigned char*>(second),
                    [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

// Reaches the entries; as a member it would be an export that no caller knows.
struct DataListCells {
  using Entry = MwGenericDataList::Entry;

  static Entry At(const MwGenericDataList& list, int index) {
    return index >= 0 && index < list.count_ ? list.entries_[index] : Entry{};
  }

  // Gives `entry` a zeroed block of its stored length that begins with `length` bytes of the data.
  static int InsertCopy(MwGenericDataList& list, int position, const void* data, unsigned length, Entry entry) {
    if (!data || length == 0) return 0;
    entry.data = NewZeroedBlock(entry.length);
    if (!entry.data) return 0;
    std::memcpy(entry.data, data, length);
    if (InsertIntoArray(list.entries_, list.count_, position, entry)) return 1;
    std::free(entry.data);
    return 0;
  }
};

MwGenericDataList::MwGenericDataList() = default;

MwGenericDataList::~MwGenericDataList() { empty(); }

int MwGenericDataList::Load(MwStream* stream) {
  uint16_t count = 0;
  if (!ReadRecordVersion(stream) || !stream->ReadWord(&count)) return 0;
  empty();
  if (count == 0) return 1;
  entries_ = static_cast<Entry*>(std::calloc(count, sizeof(Entry)));
  if (!entries_) return 0;
  count_ = count;
  return std::all_of(entries_, entries_ + count_, [&](Entry& entry) {
    if (!stream->ReadWord(&entry.type) || !stream->ReadWord(&entry.length)) return false;
    entry.data = NewZeroedBlock(entry.length);
    return entry.data && stream->ReadBytes(entry.data, entry.length);
  });
}

int MwGenericDataList::Save(MwStream* stream) {
  if ((count_ != 0 && !entries_) || !WriteRecordHead(stream, kMwGenericDataListClsid) || !stream->WriteWord(count_)) {
    return 0;
  }
  return std::all_of(entries_, entries_ + count_, [&](const Entry& entry) {
    return stream->WriteWord(entry.type) && stream->WriteWord(entry.length) &&
           stream->WriteBytes(entry.data, entry.length);
  });
}

void MwGenericDataList::GetCLSID(GUID* clsid) { *clsid = kMwGenericDataListClsid; }

int MwGenericDataList::add(void* data, unsigned length, unsigned type) {
  const unsigned terminator = type == kTextType ? 1 : 0;
  if (length > kLargestWord - terminator || type > kLargestWord) return 0;
  return DataListCells::InsertCopy(*this, count_, data, length,
                                   {static_cast<uint16_t>(type), static_cast<uint16_t>(length + terminator), nullptr});
}

int MwGenericDataList::insert(int position, void* data, unsigned short length, unsigned short type) {
  return DataListCells::InsertCopy(*this, position, data, length, {type, length, nullptr});
}

void MwGenericDataList::empty() {
  for (uint16_t i = 0; i < count_; ++i) std::free(entries_[i].data);
  std::free(entries_);
  entries_ = nullptr;
  count_ = 0;
}

unsigned short MwGenericDataList::count() { return count_; }

unsigned short MwGenericDataList::find(void* key, unsigned short length) {
  if (!key || length == 0) return kNoEntry;
  for (uint16_t i = 0; i < count_; ++i) {
    const Entry& entry = entries_[i];
    if (entry.data && entry.length >= length && IsSameIgnoringCase(entry.data, key, length)) return i;
  }
  return kNoEntry;
}

void* MwGenericDataList::entry(int index) { return DataListCells::At(*this, index).data; }

unsigned short MwGenericDataList::entry_len(int index) { return DataListCells::At(*this, index).length; }

unsigned short MwGenericDataList::entry_type(int index) { return DataListCells::At(*this, index).type; }

StrElemPlusData::StrElemPlusData() = default;

StrElemPlusData::StrElemPlusData(MW_List* owner) : StringElem(owner) {}

StrElemPlusData::StrElemPlusData(MW_List* owner, char* text) : StringElem(owner, text) {}

StrElemPlusData::~StrElemPlusData() { delete values_; }

int StrElemPlusData::Load(MwStream* stream) {
  GUID nested = {};
  if (!ReadRecordVersion(stream) || !stream->ReadDword(&signature_) || !stream->ReadBytes(&nested, sizeof nested)) {
    return 0;
  }
  if (nested != kMwGenericDataListClsid && nested != kNoObjectClsid) return 0;
  MwPersistentObject* values = nullptr;
  if (!stream->ReadObject(nested, &values)) return 0;
  delete values_;
  values_ = static_cast<MwGenericDataList*>(values);
  return ReadExpectedClsid(stream, kStringElemClsid) && StringElem::Load(stream);
}

int StrElemPlusData::Save(MwStream* stream) {
  return WriteRecordHead(stream, kStrElemPlusDataClsid) && stream->WriteDword(signature_) &&
         stream->WriteObject(values_) && StringElem::Save(stream);
}

void StrElemPlusData::GetCLSID(GUID* clsid) { *clsid = kStrElemPlusDataClsid; }

int StrElemPlusData::verify() { return signature_ == kSignature; }

StringElem* StrElemPlusData::add_value(void* data, unsigned short length, unsigned short type) {
  return GetDataPtr() && values_->add(data, length, type) ? this : nullptr;
}

StringElem* StrElemPlusData::add_values(MwGenericDataList* values) {
  if (!values || values->count() == 0 || !GetDataPtr()) return nullptr;
  for (int i = 0; i < values->count(); ++i) {
    if (!values->entry(i) || values->entry_len(i) == 0) continue;
    // Not add: the stored length of a text has its NUL already.
    if (!values_->insert(values_->count(), values->entry(i), values->entry_len(i), values->entry_type(i))) {
      return nullptr;
    }
  }
  return this;
}

void* StrElemPlusData::get_data(unsigned short index, unsigned short* length, unsigned short* type) {
  if (length) *length = values_ ? values_->entry_len(index) : 0;
  if (type) *type = values_ ? values_->entry_type(index) : 0;
  return values_ ? values_->entry(index) : nullptr;
}

MwGenericDataList* StrElemPlusData::GetDataPtr() {
  if (!values_) values_ = new (std::nothrow) MwGenericDataList;
  return values_;
}
