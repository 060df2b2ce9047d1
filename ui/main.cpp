#include "ui/quillory_app.h"

int main(int argc, char** argv) {
    CQuilloryApp app(argc, argv);
    return app.InitInstance();
}
