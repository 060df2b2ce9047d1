//{{NO_DEPENDENCIES}}
// Used by Sample.rc
//
#define IDD_ABOUTBOX                    100
#define IDP_OLE_INIT_FAILED             100
#define IDP_SAVE_FAILED                 101
#define IDD_SAMPLE_DIALOG               102
#define IDR_MAINFRAME                   128
#define IDR_SAMPLETYPE                  129
#define IDR_OPTIONS_BAR                 130
#define IDD_OPTIONS                     130
#define IDD_PRINT_SETUP                 131
#define IDC_OPTION_NAME                 1000
#define IDC_OPTION_LIST                 1001
#define IDS_SAMPLE_READY                2000
#define IDW_TOOLBAR                     0xE800
#define IDW_STATUS_BAR                  0xE801
#define ID_TOOLS_OPTIONS                32771
#define ID_FILE_PRINT_SETUP             0xE106
#define IDM_VIEW_REFRESH                32772

// Next default values for new objects
// 
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        132
#define _APS_NEXT_COMMAND_VALUE         32773
#define _APS_NEXT_CONTROL_VALUE         1002
#define _APS_NEXT_SYMED_VALUE           101
#endif
#endif
