// Control ids of the setup program's dialogs. The dialog templates and the icon are named
// resources (DLG_WELCOME, DLG_INSTALLTO, DLG_INSTALLFILES, SETUP), so no ids for them here.
#pragma once

#define IDC_STATIC (-1)

// Buttons (the dialog manager's IDOK and IDCANCEL).
#define IDC_CONTINUE 1
#define IDC_EXIT 2

// DLG_INSTALLTO
#define IDC_PATH 101

// DLG_INSTALLFILES
#define IDC_DESCRIPTION 102
#define IDC_BAR_PLACE 201
#define IDC_SOURCE 1001
#define IDC_DESTINATION 1002

// Texts that carry the product name (DLG_WELCOME and DLG_INSTALLTO)
#define IDC_TEXT1 901
#define IDC_TEXT2 902
