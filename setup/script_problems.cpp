/*
 * Turns what reading the script left in scriptProblems, fileList and iconList into message boxes
 * and a verdict: 0 lets setup go on, 1 stops it. The start-up check asks only whether there is a
 * file to install; the later one goes through the recorded problems in turn. Both need ReadScript
 * to have filled these globals first. Bad item titles come last, and handling them changes
 * iconList itself.
 */
#include "setup/script_problems.h"

#include "setup/bounded_text.h"
#include "setup/item_names.h"
#include "setup/setup_state.h"

namespace {

void ShowBadFileName(HWND owner) {
  const ScriptProblems& p = scriptProblems;
  char text[kShownKeyRoom + kProductNameRoom + 200];
  FormatText(text, sizeof text,
             "SETUP.INI lists the file %s in its [%s] section, but that is not a valid file "
             "name.\nSetup cannot install %s from these disks.",
             p.badFileName, p.badFileToSystem ? "System" : "Files", setupSettings.productName);
  MessageBox(owner, text, "Setup", MB_OK | MB_ICONSTOP);
}

void ShowBadGroupName(HWND owner) {
  char reason[80];
  DescribeNameProblem(reason, sizeof reason, scriptProblems.groupCheck);
  char text[kGroupNameRoom + kProductNameRoom + 300];
  FormatText(text, sizeof text,
             "SETUP.INI names the Program Manager group \"%s\", but that name %s, so it cannot "
             "be the name of a group.\nSetup cannot install %s from these disks.",
             setupSettings.groupName, reason, setupSettings.productName);
  MessageBox(owner, text, "Setup", MB_OK | MB_ICONSTOP);
}

// Items whose titles cannot name a shortcut are left out, each with a word to the user.
void LeaveOutBadTitles(HWND owner) {
  // The last entry kept, not the last one visited, so that a run of bad titles unlinks correctly:
  // with A and B bad and C good, iconList moves to B, then to C, while previous stays null.
  IconEntry* previous = nullptr;
  IconEntry* entry = iconList;
  while (entry != nullptr) {
    IconEntry* next = entry->next;
    if (entry->titleCheck.problem == NameProblem::kNone) {
      previous = entry;
    } else {
      char reason[80];
      DescribeNameProblem(reason, sizeof reason, entry->titleCheck);
      char text[kTitleRoom + kProgramPathRoom + 200];
      // The message shows programName because programPath is built only after the copy.
      FormatText(text, sizeof text,
                 "The Program Manager item \"%s\" for %s is left out: its title %s, so it "
                 "cannot be the name of an item.",
                 entry->title, entry->programName, reason);
      MessageBox(owner, text, "Setup", MB_ICONINFORMATION | MB_OK);
      if (previous == nullptr) {
        iconList = next;
      } else {
        previous->next = next;
      }
      // When the last entry goes, the tail falls back to the last one kept, or to null if none is
      // left; it would otherwise point at freed memory.
      if (iconListTail == entry) iconListTail = previous;
      LocalFree(entry);
    }
    entry = next;
  }
}

}  // namespace

int ReportNothingToInstall() {
  // Without any script there is nothing to go wrong: the defaults install nothing, as asked.
  if (fileList != nullptr ||
      GetFileAttributes(setupSettings.scriptPath) == INVALID_FILE_ATTRIBUTES) {
    return 0;
  }
  // fileList is empty here, so a noted key means that listed names were refused; naming one tells
  // the user more than the general message below.
  if (scriptProblems.badFileName[0] != '\0') {
    ShowBadFileName(nullptr);
    return 1;
  }
  char text[kDirRoom + kProductNameRoom + 200];
  FormatText(text, sizeof text,
             "Setup cannot find any file to install in its installation script, %s. The "
             "script may be damaged.\nSetup cannot install %s from these disks.",
             setupSettings.scriptPath, setupSettings.productName);
  MessageBox(nullptr, text, "Setup", MB_OK | MB_ICONSTOP);
  return 1;
}

// Problems that rule out the installation come before the questions, so the user is not asked
// about left-out entries of a script that is refused anyway. Only the first such problem is shown.
int ReportScriptProblems(HWND owner) {
  const ScriptProblems& p = scriptProblems;
  if (p.badFileName[0] != '\0') {
    ShowBadFileName(owner);
    return 1;
  }
  if (p.groupCheck.problem != NameProblem::kNone) {
    ShowBadGroupName(owner);
    return 1;
  }
  if (p.badIconName[0] != '\0' && p.badIconOutside) {
    char text[kShownKeyRoom + kProductNameRoom + 200];
    FormatText(text, sizeof text,
               "SETUP.INI lists the program %s in its [Icons] section, but that is not the name "
               "of a file in the destination directory.\nSetup cannot install %s from these "
               "disks.",
               p.badIconName, setupSettings.productName);
    MessageBox(owner, text, "Setup", MB_OK | MB_ICONSTOP);
    return 1;
  }
  // badIconOutside is 0 here, which leaves length as the reason: the key has more than 130
  // characters.
  if (p.badIconName[0] != '\0') {
    char text[kShownKeyRoom + kProductNameRoom + 200];
    FormatText(text, sizeof text,
               "SETUP.INI lists the program %s in its [Icons] section, but that name is longer "
               "than %d characters.\nSetup cannot install %s from these disks.",
               p.badIconName, kProgramPathRoom - 1, setupSettings.productName);
    MessageBox(owner, text, "Setup", MB_OK | MB_ICONSTOP);
    return 1;
  }
  // The keys left out never entered fileList, so OK needs no change to the list. Any other answer,
  // including the 0 of a box that could not be shown, stops the copy.
  if (p.filesLeftOut > 0) {
    char text[300];
    FormatText(text, sizeof text,
               "SETUP.INI lists %ld files, more than Setup can read. The last %ld of them will "
               "not be installed.\nChoose OK to install the other files, or Cancel to exit "
               "Setup.",
               static_cast<long>(p.filesListed), static_cast<long>(p.filesLeftOut));
    if (MessageBox(owner, text, "Setup", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return 1;
  }
  if (p.iconsLeftOut > 0) {
    char text[300];
    FormatText(text, sizeof text,
               "SETUP.INI lists %ld Program Manager items, more than Setup can read. The last "
               "%ld of them will not be created.\nChoose OK to install without them, or Cancel "
               "to exit Setup.",
               static_cast<long>(p.iconsListed), static_cast<long>(p.iconsLeftOut));
    if (MessageBox(owner, text, "Setup", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return 1;
  }
  // Left until every return of 1 is past, because it frees entries: a refused or cancelled copy
  // leaves iconList whole.
  LeaveOutBadTitles(owner);
  return 0;
}
