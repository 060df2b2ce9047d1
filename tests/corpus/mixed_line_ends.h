// Generated Help Map file.

// Dialogs (IDD_*) #define HIDD_A                                  0x20001
#define HIDD_NEW                                0x20002
