// What the host sets up of the storage-manager stand-in. An expansion image
// on the host is a folder holding a record file "xHostObb.txt" of lines
// "package=NAME", "version=N", "flags=N" and "key=TEXT": the scanner reads
// the first three, and a mount succeeds only with the key the image was made
// with. A mounted image's folder is its mounted path.
#pragma once

namespace xHost
{
// Writes an image's record into an existing folder; false when it cannot.
bool WriteObbImageRecord(char const* folder, char const* packageName, int version, int flags, char const* key);
// Lets AStorageManager_new fail, as when the storage service is missing.
void SetStorageManagerAvailable(bool available);
// The package whose images mount, as the device mounts only the caller's
// own; null or empty lets any image mount (the default).
void SetObbOwnerPackage(char const* packageName);
// Forgets every mount (the host's "reboot"), so tests start clean.
void ForgetObbMounts();
} // namespace xHost
