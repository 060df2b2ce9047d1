#define HIDD_EARLY 1
// Dialogs (IDD_*)
#define HIDD_A 2

#define HIDD_LATER 3
