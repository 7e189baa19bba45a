"""Reads the import and export tables of a 32-bit Windows binary."""

import struct
from collections import namedtuple
from itertools import count
from pathlib import Path

Export = namedtuple("Export", "name ordinal address is_code")
Section = namedtuple("Section", "address size file_offset flags")

EXECUTABLE_SECTION = 0x20000000
IMPORT_BY_ORDINAL = 0x80000000


def is_binary(path):
    with open(path, "rb") as file:
        return file.read(2) == b"MZ"


class Binary:
    def __init__(self, path):
        self.data = Path(path).read_bytes()
        (header,) = struct.unpack_from("<I", self.data, 0x3C)
        section_count, optional_size = struct.unpack_from("<H12xH", self.data, header + 6)
        optional = header + 24
        (self.base,) = struct.unpack_from("<I", self.data, optional + 28)
        self.export_table, self.export_size, self.import_table = struct.unpack_from("<3I", self.data, optional + 96)
        self.sections = []
        for index in range(section_count):
            size, address, offset, flags = struct.unpack_from(
                "<8xII4xI12xI", self.data, optional + optional_size + 40 * index)
            self.sections.append(Section(address, size, offset, flags))

    def _section(self, address):
        return next(s for s in self.sections if s.address <= address < s.address + s.size)

    def _offset(self, address):
        section = self._section(address)
        return section.file_offset + address - section.address

    def _read(self, layout, address):
        return struct.unpack_from(layout, self.data, self._offset(address))

    def _text(self, address):
        start = self._offset(address)
        return self.data[start:self.data.index(0, start)].decode("latin-1")

    def library_name(self):
        """The name under which others import this binary, or None when it exports nothing."""
        return self._text(*self._read("<I", self.export_table + 12)) if self.export_table else None

    def exports(self):
        """Every export; the name is None for one that has only an ordinal."""
        if not self.export_table:
            return
        first, total, named, addresses, names, indexes = self._read("<6I", self.export_table + 16)
        name_of = {self._read("<H", indexes + 2 * i)[0]: self._text(*self._read("<I", names + 4 * i))
                   for i in range(named)}
        for index in range(total):
            (address,) = self._read("<I", addresses + 4 * index)
            if address:
                is_code = bool(self._section(address).flags & EXECUTABLE_SECTION)
                yield Export(name_of.get(index), first + index, self.base + address, is_code)

    def forwarders(self):
        """The libraries that exports are forwarded to, by the name that the loader looks for."""
        for export in self.exports():
            address = export.address - self.base
            if self.export_table <= address < self.export_table + self.export_size:
                yield self._text(address).rpartition(".")[0] + ".dll"

    def imports(self):
        """Every import as (library, name or ordinal)."""
        for descriptor in count(self.import_table, 20) if self.import_table else ():
            lookups, name = self._read("<I8xI", descriptor)
            if not name:
                return
            for slot in count(lookups, 4):
                (entry,) = self._read("<I", slot)
                if not entry:
                    break
                yield self._text(name), entry & 0xFFFF if entry & IMPORT_BY_ORDINAL else self._text(entry + 2)
