// Keeping an unreadable catalogue: the walk's backup step spares the last good backup, and the
// merge moves the unreadable file aside before it writes a new one.
#pragma once

// Copies the catalogue to its backup before a walk, except when the catalogue exists but cannot be
// read and a backup exists: that backup is the last good copy and stays as it is.
void takeWalkBackup();
// When the catalogue exists but cannot be read, renames it beside itself with the date and time
// added (never over an earlier file). True when nothing stands in the way of writing a new one.
bool setAsideUnreadableCatalogue();
