/*
 * Hands over the arguments before instance() first needs them, then returns run()'s result after
 * deleting the application object.
 */
#include "app/QMainClass.h"

int main(int argc, char *argv[])
{
    QMainClass::setArgs(argc, argv);
    QMainClass *app = QMainClass::instance();
    const int result = app->run();
    delete app;
    return result;
}
