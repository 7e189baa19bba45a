// Loads any bytes as a stored record. Whatever loads must save as exactly the bytes that were read.
#include <cstdlib>

#include "interfaces/mwputl32_stream.h"
#include "problems/model/mwobjarc/factory.h"
#include "problems/model/stored_record.h"
#include "standins/mwputl32/object_factory.h"
#include "standins/problem_classes/class_bodies.h"

ALL_PROBLEM_LIBRARY_CLASSES(DEFINE_PROBLEM_CLASS)

int LoadWithFactory(MwStream* stream, const GUID& clsid, MwPersistentObject** object) {
  *object = LoadObjectOfClass(stream, clsid).release();
  return *object != nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MwMemoryStream in(bytes);
  const auto object = ReadNestedObject<MwPersistentObject>(&in);
  MwMemoryStream out;
  if (object && (!object->Save(&out) || out.Bytes() != bytes.substr(0, size - in.UnreadCount()))) std::abort();
  return 0;
}
