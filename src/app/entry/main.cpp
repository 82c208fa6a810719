// Program entry: the application object and the start-up sequence.
#include "app/forms/application.h"
#include "app/forms/startup.h"
#include "common/database.h"

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    AgencyApplication app(argc, argv);
    ProgramStart program;
    return program.run();
}
