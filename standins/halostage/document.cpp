// Builds a Document from the tags of an HTML page.
#include "standins/halostage/document.h"

#include <algorithm>
#include <cstdlib>

#include "standins/halostage/html_tokens.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"

namespace mw::halostage {
namespace {

// Ends the reading of a page that contains itself.
constexpr int kMostFrames = 16;
constexpr int kMostPixels = 4096;
constexpr int kDeepestIndent = 8;
constexpr std::string_view kCaptionItem = "ButtonText:";

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, tag) != names.end();
}

std::optional<uint32_t> ParseColor(const std::string& text) {
  constexpr int kHexadecimal = 16;
  if (text.size() != std::string_view("#rrggbb").size() || text.front() != '#') return std::nullopt;
  return std::strtoul(text.c_str() + 1, nullptr, kHexadecimal);
}

int Pixels(const HtmlToken& tag, const std::string& attribute, int otherwise) {
  const std::string value = tag.Attribute(attribute);
  return value.empty() ? otherwise : std::clamp(std::atoi(value.c_str()), 0, kMostPixels);
}

class DocumentBuilder {
 public:
  bool Read(const std::string& path) {
    const auto html = ReadWholeFile(path);
    if (!html) return false;
    const std::string folder(FolderOf(path));
    for (const HtmlToken& token : TokenizeHtml(*html)) {
      if (token.kind == HtmlToken::Kind::Text) {
        AddText(token.text);
      } else if (token.kind == HtmlToken::Kind::StartTag) {
        Open(token, folder);
      } else {
        Close(token.text);
      }
    }
    return true;
  }

  Document Finish() { return std::move(document_); }

 private:
  void Open(const HtmlToken& tag, const std::string& folder) {
    const std::string& name = tag.text;
    if (IsOneOf(name, {"title", "script", "style", "noframes"})) {
      unseenElement_ = name;
    } else if (name == "a") {
      link_ = ResolveLink(folder, tag.Attribute("href"));
    } else if (IsOneOf(name, {"b", "strong"})) {
      bold_ = true;
    } else if (name == "body" && !sawBody_) {
      OpenBody(tag);
    } else if (IsOneOf(name, {"frame", "iframe"})) {
      AddFrame(ResolveLink(folder, tag.Attribute("src")));
    } else if (name == "embed") {
      AddEmbedded(ResolveLink(folder, tag.Attribute("src")));
    } else if (name == "object") {
      OpenObject(tag);
    } else if (name == "param" && inObject_) {
      AddParam(tag.Attribute("name"), tag.Attribute("value"));
    } else {
      OpenBlock(name);
    }
  }

  void OpenBody(const HtmlToken& tag) {
    sawBody_ = true;
    document_.backgroundRgb = ParseColor(tag.Attribute("bgcolor"));
    document_.sideMargin = Pixels(tag, "leftmargin", document_.sideMargin);
    document_.topMargin = Pixels(tag, "topmargin", document_.topMargin);
  }

  void OpenBlock(const std::string& name) {
    if (IsOneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6", "p", "div"})) {
      Break(Block::Kind::Paragraph);
      if (name.starts_with('h')) style_ = name == "h1" ? TextStyle::Title : TextStyle::Heading;
    } else if (IsOneOf(name, {"blockquote", "ul", "ol"})) {
      Break(Block::Kind::Paragraph);
      indent_ = std::min(indent_ + 1, kDeepestIndent);
    } else if (IsOneOf(name, {"br", "tr", "li"})) {
      Break(Block::Kind::Line);
      if (name == "li") AddText("- ");
    } else if (name == "hr") {
      AddBlock(Block::Kind::Rule);
    }
  }

  void Close(const std::string& name) {
    if (name == unseenElement_) {
      unseenElement_.clear();
    } else if (IsOneOf(name, {"a", "br"})) {
      link_.clear();
    } else if (IsOneOf(name, {"b", "strong"})) {
      bold_ = false;
    } else if (name == "object") {
      inObject_ = false;
    } else if (IsOneOf(name, {"blockquote", "ul", "ol"})) {
      Break(Block::Kind::Paragraph);
      indent_ = std::max(indent_ - 1, 0);
    } else if (IsOneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6", "p", "div", "body"})) {
      Break(Block::Kind::Paragraph);
    }
  }

  // The next text starts a new block. A link that was never closed ends here too.
  void Break(Block::Kind kind) {
    if (nextBlock_ != Block::Kind::Paragraph) nextBlock_ = kind;
    if (kind == Block::Kind::Paragraph) style_ = TextStyle::Body;
    link_.clear();
  }

  void AddBlock(Block::Kind kind) {
    document_.blocks.push_back({kind, indent_, {}});
    Break(Block::Kind::Paragraph);
  }

  void AddText(std::string_view text) {
    if (unseenElement_ == "title" && document_.title.empty()) document_.title = Trim(text);
    if (!unseenElement_.empty()) return;
    for (const char character : text) {
      if (kWhiteSpace.find(character) != kWhiteSpace.npos) {
        blankPending_ = true;
      } else {
        AddCharacter(character);
      }
    }
  }

  void AddCharacter(char character) {
    if (nextBlock_) {
      document_.blocks.push_back({*nextBlock_, indent_, {}});
      nextBlock_.reset();
    } else if (blankPending_) {
      document_.blocks.back().runs.back().text += ' ';
    }
    blankPending_ = false;

    const TextStyle style = style_ == TextStyle::Body && bold_ ? TextStyle::Bold : style_;
    std::vector<TextRun>& runs = document_.blocks.back().runs;
    if (runs.empty() || runs.back().style != style || runs.back().link != link_) runs.push_back({"", style, link_});
    runs.back().text += character;
  }

  void AddFrame(const std::string& path) {
    if (++frames_ > kMostFrames || IsInternetAddress(path)) return;
    Break(Block::Kind::Paragraph);
    if (!Read(path)) AddText("The page " + path + " could not be read.");
    Break(Block::Kind::Paragraph);
  }

  // The host has no player of its own: it offers to hand the file to the system's.
  void AddEmbedded(const std::string& path) {
    Break(Block::Kind::Paragraph);
    link_ = path;
    AddText("Play " + std::string(FileNameOf(path)));
    Break(Block::Kind::Paragraph);
  }

  void OpenObject(const HtmlToken& tag) {
    inObject_ = std::ranges::count(document_.blocks, Block::Kind::Object, &Block::kind) == 0;
    if (!inObject_) return;
    document_.object.width = Pixels(tag, "width", 0);
    document_.object.height = Pixels(tag, "height", 0);
    AddBlock(Block::Kind::Object);
  }

  void AddParam(const std::string& name, const std::string& value) {
    std::vector<ControlDescription>& controls = document_.object.controls;
    const bool repeatsControl = !controls.empty() && EqualNoCase(controls.back().name, name);
    if (repeatsControl && value.starts_with(kCaptionItem)) {
      // A second tag gives the caption whole, with any semicolon that cut it short in the item list.
      controls.back().text = value.substr(kCaptionItem.size());
    } else if (auto control = ParseControl(name, value)) {
      controls.push_back(std::move(*control));
    } else {
      document_.object.params.emplace(name, value);
    }
  }

  Document document_;
  std::optional<Block::Kind> nextBlock_ = Block::Kind::Paragraph;
  TextStyle style_ = TextStyle::Body;
  std::string link_;
  std::string unseenElement_;
  int indent_ = 0;
  int frames_ = 0;
  bool bold_ = false;
  bool blankPending_ = false;
  bool inObject_ = false;
  bool sawBody_ = false;
};

}  // namespace

std::string PageObject::Param(std::string_view name) const {
  const auto found = params.find(name);
  return found == params.end() ? "" : found->second;
}

std::string Document::PlainText() const {
  std::string text;
  for (const Block& block : blocks) {
    for (const TextRun& run : block.runs) text += run.text;
    if (!block.runs.empty()) text += '\n';
  }
  return text;
}

std::optional<Document> LoadDocument(const std::string& path) {
  DocumentBuilder builder;
  if (!builder.Read(path)) return std::nullopt;
  return builder.Finish();
}

bool IsInternetAddress(std::string_view target) {
  return StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://") ||
         StartsWithNoCase(target, "mailto:");
}

std::string ResolveLink(const std::string& folder, std::string_view target) {
  if (IsInternetAddress(target)) return std::string(target);
  std::string path(target);
  std::ranges::replace(path, '/', '\\');
  // A "#" in the name of a folder belongs to the path.
  const size_t fragment = path.find('#', path.rfind('\\') + 1);
  if (fragment != path.npos) path.erase(fragment);
  const bool isFullPath = path.starts_with('\\') || (path.size() > 1 && path[1] == ':');
  return path.empty() || isFullPath ? path : JoinPath(folder, path);
}

}  // namespace mw::halostage
