// Dialogs (IDD_*)
#define  HIDD_A 1
#define HIDD_B  2
