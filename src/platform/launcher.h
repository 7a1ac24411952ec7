#pragma once
// Starting another program on a document, without waiting for it and never
// through a shell: the document always travels as one separate argument.

#include <QString>

#include <string>
#include <vector>

namespace stw {

// Starts program (looked up on PATH) on document when a program of that name
// is found there; otherwise opens the document with the desktop's standard
// opener. False when nothing could be started or the document is missing.
bool OpenDocument(const QString& program, const QString& document);

// What became of a document handed to the desktop as a type of its own
// choosing, and for the user, why not when it did not go.
struct HandOver {
  enum class Result { Started, NoDocument, NoProgram, NotStarted };
  Result result = Result::NotStarted;
  QString reason;  // empty when started
};

// Opens document with the desktop's default program for mimeType (as
// xdg-mime names it), whatever the document's name would make of it: a file
// of an old suffix (STW.WRI is RTF, not the Write document its suffix says) is
// still shown by the program that reads what it is.
HandOver OpenDocumentAs(const QString& document, const QString& mimeType);

// The command line a desktop entry's Exec value gives for one local file: its
// quoting undone, %f %F %u %U the file, %% a percent sign, the other field
// codes left out. Empty when the value is malformed (an open quote) or has no
// program.
std::vector<std::string> DesktopExecArguments(const std::string& exec, const std::string& file);

}  // namespace stw
