// Chooses the builder for a kind of archive.
#include "undo/archive/formats/directory_builder.h"

#include "undo/archive/formats/listed_formats.h"
#include "undo/archive/formats/multi_part.h"
#include "undo/archive/formats/unix_formats.h"

namespace archive {

void ArchiveBuildDirectory(ArchiveKind kind, ForeignArchive& archive, ByteSink& workFile) {
  DirectoryWriter directory(workFile);
  switch (kind) {
    case ArchiveKind::Catalog:
    case ArchiveKind::Catalog3:
      return ListCatalog(archive, directory);
    case ArchiveKind::SpannedZip:
      return CopySpannedDirectory(archive, workFile);
    case ArchiveKind::DirectoryOnly:
      return ListBareDirectory(archive, directory);
    case ArchiveKind::Lha:
      return ListLha(archive.Source(), directory);
    case ArchiveKind::Arj:
      return ListArj(archive.Source(), directory);
    case ArchiveKind::Zoo:
      return ListZoo(archive.Source(), directory);
    case ArchiveKind::Arc:
      return ListArc(archive.Source(), directory);
    case ArchiveKind::Cabinet:
      return ListCabinet(archive.Source(), directory);
    case ArchiveKind::Tar:
      return ListTar(archive, directory);
    case ArchiveKind::Gzip:
      return ListGzip(archive, directory);
    case ArchiveKind::Compress:
      return ListCompress(archive, directory);
    case ArchiveKind::Zip:
    case ArchiveKind::ShortEndZip:
    case ArchiveKind::SelfExtractor:
      throw Error{kNotForThisKind};
  }
}

}  // namespace archive
