#pragma once
// Starting another program on a document, without waiting for it and never
// through a shell: the document always travels as one separate argument.

#include <QString>

namespace stw {

// Starts program (looked up on PATH) on document when a program of that name
// is found there; otherwise opens the document with the desktop's standard
// opener. False when nothing could be started or the document is missing.
bool OpenDocument(const QString& program, const QString& document);

}  // namespace stw
