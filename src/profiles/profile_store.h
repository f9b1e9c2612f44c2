// The profile catalogue file: readers and writers of the three profile lists, the write probe,
// and the operations on lists (tidy-up, write-back for AppleTalk and USB printers, backup).
// Every function returns 0 for success and -1 for failure unless its comment says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plist/value.h"
#include "profiles/profile_list.h"

// Reading. The readers expect zeroed lists and leave them untouched when they fail; the lists they
// fill hold their entries in use packed from slot 0, with iNum their number. The readers never run
// the write probe, so a catalogue that may be read but not written still fills the menus.
int QDPListReadProfile_All(ProfileList* rgb, ProfileList* sim, ProfileList* dst);
int QDPListReadProfile_Dict(ProfileList* list, int kind);
int QDPListReadProfile_Dict_Pap(ProfileList* list, int kind);
void QDPlistCheckWithInMenu_Dict(ProfileList* list);
void ReadDictionaryIntEntry(const plist::Dictionary* dict, const char* key, std::int32_t* value);
void ReadDictionaryStringEntry(const plist::Dictionary* dict, const char* key, char* buffer, std::size_t size);
int QDPListMappingGetMainDict_FromPlist(plist::DictionaryRef* rgb, plist::DictionaryRef* sim, plist::DictionaryRef* dst);
int QDPListMappingGetSubDict(const plist::Dictionary* classDict, plist::DictionaryRef* indexOnDevice,
                             plist::DictionaryRef* inMenu, plist::DictionaryRef* profileClass,
                             plist::DictionaryRef* location, plist::DictionaryRef* fileName,
                             plist::DictionaryRef* profileName, std::int32_t* count);

// Writing. Every writer first creates the catalogue's missing folders (mode 0700), then runs the
// write probe, and replaces the file through a temporary file renamed over it (new file 0664 less
// the umask; a replaced file keeps its mode).
int QDPListIsAdminProfile();  // 1 when the catalogue may be written (file and folder), else 0
int QDPListWriteProfile_All(const ProfileList* rgb, const ProfileList* sim, const ProfileList* dst);
int QDPListWriteProfile_Dict(const ProfileList* list, int kind, ProfileList* rgb, ProfileList* sim, ProfileList* dst);
plist::DictionaryRef CreatePropsDictionary(int kind, const ProfileList* list, plist::DictionaryRef* classDict,
                                           plist::DictionaryRef* indexOnDevice, plist::DictionaryRef* inMenu,
                                           plist::DictionaryRef* profileClass, plist::DictionaryRef* location,
                                           plist::DictionaryRef* fileName, plist::DictionaryRef* profileName);

// Operations on lists.
void QDPListCleanProfile_Dict(ProfileList* list);
void QDPListPaddingProfile_Dict(ProfileList* list);
void QDPListSalvage_Dict(ProfileList* list);
void QDPListMapping_Pap(const ProfileList* edited, const ProfileList* stored, ProfileList* output,
                        const ProfileList* deleted);
int QDPListMappingProfile_All_Pap(const ProfileList* editedRgb, const ProfileList* editedSim,
                                  const ProfileList* editedDst, ProfileList* outRgb, ProfileList* outSim,
                                  ProfileList* outDst, const ProfileList* deletedRgb,
                                  const ProfileList* deletedSim, const ProfileList* deletedDst);
int QDPListWriteProfile_All_Pap(const ProfileList* editedRgb, const ProfileList* editedSim,
                                const ProfileList* editedDst, const ProfileList* deletedRgb,
                                const ProfileList* deletedSim, const ProfileList* deletedDst);

// Backup file: mode 2 takes the backup, 1 deletes it, 0 restores it.
void QDPListSwapProfile(int mode);
int QDPListRemove(int which);  // 2 the backup, 3 the catalogue; 1 when a file was deleted
int QDPListExistProfile();     // 1 when the catalogue exists and may be written
