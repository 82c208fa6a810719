// Program entry: the application object and the start-up sequence.
#include "app/forms/application.h"
#include "app/forms/startup.h"

int main(int argc, char *argv[])
{
    AgencyApplication app(argc, argv);
    ProgramStart program;
    return program.run();
}
