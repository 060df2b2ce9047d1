// Dialogs (IDD_*) 
#define HIDD_ALONE
#define HIDD_  0x3
