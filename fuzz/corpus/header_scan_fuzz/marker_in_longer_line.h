x // Dialogs (IDD_*) and more
#define HIDD_A 2
