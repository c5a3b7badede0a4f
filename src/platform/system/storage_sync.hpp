#pragma once
// Files in the data folder reaching lasting storage. On the desktop each committed write is
// already on disk. In the browser the data folder is an in-memory copy of IndexedDB: a write
// asks for a copy back, which the page makes soon after, and again when it is hidden.
namespace qw {

void StorageWritten();

}  // namespace qw
