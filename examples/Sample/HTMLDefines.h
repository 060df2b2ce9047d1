// Generated Help Map file.  Used by Sample.HHP.

// Commands (ID_* and IDM_*) 
#define HID_TOOLS_OPTIONS                       0x18003
#define HID_FILE_PRINT_SETUP                    0x1E106
#define HIDM_VIEW_REFRESH                       0x18004

// Prompts (IDP_*) 
#define HIDP_OLE_INIT_FAILED                    0x30064
#define HIDP_SAVE_FAILED                        0x30065

// Resources (IDR_*) 
#define HIDR_MAINFRAME                          0x20080
#define HIDR_SAMPLETYPE                         0x20081
#define HIDR_OPTIONS_BAR                        0x20082

// Dialogs (IDD_*) 
#define HIDD_ABOUTBOX                           0x20064
#define HIDD_SAMPLE_DIALOG                      0x20066
#define HIDD_OPTIONS                            0x20082
#define HIDD_PRINT_SETUP                        0x20083

// Frame Controls (IDW_*) 
#define HIDW_TOOLBAR                            0x5E800
#define HIDW_STATUS_BAR                         0x5E801

// Dialogs (AFX_HIDD_*)
#define AFX_HIDD_GADGET_OPEN	0x27004
#define AFX_HIDD_GADGET_SAVE	0x27005
#define AFX_HIDD_GADGET_FONT	0x27006
#define AFX_HIDD_GADGET_TINT	0x27007
#define AFX_HIDD_GADGET_PRINT	0x27008
#define AFX_HIDD_GADGET_PAGE	0x27009
#define AFX_HIDD_GADGET_SEEK	0x2700A
#define AFX_HIDD_GADGET_SWAP	0x2700B
