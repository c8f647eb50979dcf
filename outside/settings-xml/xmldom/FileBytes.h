// Whole-file reading and replacing for small documents.
#pragma once

#include <cstddef>
#include <string>

namespace xmldom {

// Reads the whole file at path into *bytes. False when the file cannot be
// opened or read, or is larger than maxBytes. Other writers and a replacing
// rename are not blocked while it reads.
bool ReadFileBytes(const std::wstring& path, size_t maxBytes, std::string* bytes);

// Writes bytes into a new file beside path, flushes it and then renames it
// over path, so that path holds either its old content or the new one, never
// a part of either. Fails, leaving path as it was and no file beside it, when
// path is read-only (as Windows itself refuses to replace such a file), is
// open without delete sharing, or the folder cannot take a new file.
bool ReplaceFileContents(const std::wstring& path, const std::string& bytes);

}  // namespace xmldom
