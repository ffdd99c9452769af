/*
 * Hands the arguments to the application object; InitInstance's result becomes the exit status.
 */
#include "application.h"

int main(int argc, char* argv[])
{
    CPondermillApp app(argc, argv);
    return app.InitInstance();
}
