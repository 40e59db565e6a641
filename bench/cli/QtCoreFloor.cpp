// The floor of any program built on Qt Core: it loads the library, makes its
// application object and exits. cli_against_html2text runs it beside
// tarvik-cli, so the share of the start that is Qt's own shows.

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
