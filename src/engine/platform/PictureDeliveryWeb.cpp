/*
 * Offers the picture as a browser download and then removes the stored copy.
 */
#include "engine/platform/PictureDelivery.h"

#include <emscripten.h>

namespace engine {

std::string DeliverPicture(const std::filesystem::path& file) {
  // Both strings are kept in locals so their character pointers stay valid while the script runs.
  const std::string path = file.string(), name = file.filename().string();
  EM_ASM({
    var bytes = FS.readFile(UTF8ToString($0));
    var url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString($1);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }, path.c_str(), name.c_str());
  // The blob already holds the bytes, and a failed removal is ignored.
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return name;  // in the browser's downloads
}

}  // namespace engine
