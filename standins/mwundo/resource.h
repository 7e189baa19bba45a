// The dialogs and controls of mwundo.
#pragma once

#define IDI_UNDO 1

#define IDD_ARCHIVES 100
#define IDC_ARCHIVES 101
#define IDC_FOLDER 102
#define IDC_BROWSE 103

#define IDD_UNDO 200
#define IDC_HEADING 201
#define IDC_REPORT 202
#define IDC_STATUS 203
#define IDC_PROGRESS 204
#define IDC_DETAILS 205
#define IDC_UNDO 206

#define IDD_TEXT 300
