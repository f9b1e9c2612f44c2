// What the writers of the catalogue share: the preparation of a write (folders, then the write probe)
// and the replacement of the file by three lists.
#pragma once

#include "profiles/profile_list.h"

// Creates the catalogue's missing folders and runs the write probe; true when the file may be written.
bool prepareCatalogueWrite();

// Replaces the catalogue file with the three lists and "PlistVersion", through a temporary file renamed
// over it; `flush` syncs the data to disk before the rename. No write probe. 0 on success, else -1.
int writeCatalogueLists(const ProfileList& rgb, const ProfileList& sim, const ProfileList& dst, bool flush);
