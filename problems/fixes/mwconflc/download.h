// Fetches patches through the update product's library, which stays loaded once a download has needed it.
#pragma once

namespace conflicts {

enum class Download { Failed, Done, Cancelled };

Download DownloadPatch(const char* application);

// 0 when the library is not loaded.
int UndoPatch(const char* undoString);

}  // namespace conflicts
