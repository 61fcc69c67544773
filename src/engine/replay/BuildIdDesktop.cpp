/*
 * Reads the running executable's own build id out of its loaded ELF notes and gives it as
 * lowercase hex. LinkerBuildId starts the search once and keeps the answer, and FindBuildId walks
 * the notes in memory, so no file is opened.
 */
#include "engine/replay/BuildId.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Rounds up to a multiple of 4, as note names and descriptors are padded: 5 gives 8, 4 stays 4.
constexpr size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Looks through the note segments of the main program (the first object dl_iterate_phdr lists).
int FindBuildId(struct dl_phdr_info* info, size_t, void* out) {
  auto* hex = static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const unsigned char* name = p + sizeof note;
      const unsigned char* desc = name + Align4(note.n_namesz);
      // A note that claims to run past its segment ends the walk of that segment before its bytes
      // are read.
      if (desc + note.n_descsz > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        char byte[3];
        for (size_t k = 0; k < note.n_descsz; ++k) {
          std::snprintf(byte, sizeof byte, "%02x", desc[k]);
          *hex += byte;
        }
        return 1;
      }
      p = desc + Align4(note.n_descsz);
    }
  }
  // A nonzero result stops dl_iterate_phdr, so shared libraries are not searched.
  return 1;  // only the main program counts
}

}  // namespace

std::string LinkerBuildId() {
  static const std::string id = [] {
    std::string hex;
    dl_iterate_phdr(FindBuildId, &hex);
    return hex;
  }();
  return id;
}

}  // namespace engine
