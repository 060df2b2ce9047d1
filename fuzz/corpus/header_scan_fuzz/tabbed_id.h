// Dialogs (IDD_*)
#define HIDD_A	0x1
#define HIDD_B 0x2
