#pragma once
// The private-profile pair over an INI file. A bare file name lives in the
// user's configuration folder ($XDG_CONFIG_HOME or ~/.config), which stands in
// for the Windows directory; a name with a folder in it is used as given.

#include <QString>

namespace stw {

// Where a private-profile file of that name is kept.
QString PrivateProfilePath(const QString& file);

// Copies the value of key in section, or def when the key is missing, into
// buffer, truncated to size - 1 characters; returns the number copied.
int GetPrivateProfileString(const QString& section, const QString& key, const QString& def, QString& buffer,
                            int size, const QString& file);

// Writes key = value into section; 0 when the file could not be written, and
// when section, key or value holds a line break, which would end the line and
// start another setting of the file's ("Sample=Clear"), or when the section or
// key would not be found again (see WithProfileValue). A file that is not a
// regular file is neither read nor written over, and a file that would come
// out byte for byte the same is left as it is.
int WritePrivateProfileString(const QString& section, const QString& key, const QString& value, const QString& file);

}  // namespace stw
