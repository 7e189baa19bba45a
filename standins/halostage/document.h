// What the host understands of an HTML page: its text, its links and its OBJECT.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standins/halostage/control_description.h"
#include "support/text.h"

namespace mw::halostage {

enum class TextStyle { Body, Bold, Heading, Title };

// Text of one style, with runs of white space reduced to one blank.
struct TextRun {
  std::string text;
  TextStyle style = TextStyle::Body;
  // Where the text leads: a full path or a URL. Empty for plain text.
  std::string link;
};

struct Block {
  // A Line follows a <BR>: unlike a Paragraph, it has no gap above it.
  enum class Kind { Paragraph, Line, Rule, Object };

  Kind kind = Kind::Paragraph;
  int indent = 0;
  std::vector<TextRun> runs;
};

// The page's first OBJECT: the area that holds its controls.
struct PageObject {
  // The value of the PARAM with this name, in any case; empty when there is none.
  std::string Param(std::string_view name) const;

  int width = 0;
  int height = 0;
  std::map<std::string, std::string, LessNoCase> params;
  std::vector<ControlDescription> controls;
};

struct Document {
  // The text of all blocks, one line for each.
  std::string PlainText() const;

  std::string title;
  std::optional<uint32_t> backgroundRgb;
  int sideMargin = 24;
  int topMargin = 16;
  std::vector<Block> blocks;
  PageObject object;
};

// Reads the page at `path`, with the pages of its FRAME and IFRAME tags in their places. Nothing when the file cannot
// be read.
std::optional<Document> LoadDocument(const std::string& path);

// `target` as a full path, starting from `folder`, without its "#" part. A URL stays as it is.
std::string ResolveLink(const std::string& folder, std::string_view target);

// Whether `target` is an address on the Internet and no file.
bool IsInternetAddress(std::string_view target);

}  // namespace mw::halostage
