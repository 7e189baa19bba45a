// The open archives and temporary files of the engine, which it never collects and never extracts over.
#pragma once

#include <list>
#include <string>

namespace archive {

class OwnFiles {
  struct Item {
    std::string longName;
    std::string shortName;
    std::string identity;
  };

 public:
  // Keeps an existing file in the list while it lives.
  class Membership {
   public:
    Membership(OwnFiles& list, const std::string& path);
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;
    ~Membership() { list_.items_.erase(item_); }

   private:
    OwnFiles& list_;
    std::list<Item>::iterator item_;
  };

  // However the path is spelled: relative or absolute, with long or short names.
  bool Contains(const std::string& path) const;

 private:
  std::list<Item> items_;
};

}  // namespace archive
