#pragma once

namespace engine {

// Makes what was written to the data folder survive the device. The desktop's files are on disk
// once written (the store flushes itself); the browser keeps the folder in memory and copies it to
// IndexedDB here, at once and without blocking, one copy at a time with the latest changes last.
void DataFolderChanged();

}  // namespace engine
