// The program: a QApplication; start-up comes from the core once it exists.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kwanta Corporation");
    QApplication::setApplicationName("Kwanta");
    return 0;
}
