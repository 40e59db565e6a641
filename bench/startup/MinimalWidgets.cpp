// The peer of the start-up comparison: about the least a Qt Widgets program
// does to show a main window with a table, built with the same compiler and
// flags as tarvik. Its window is titled "Minimal".

#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto *table = new QTableWidget(20, 11, &window);
    for (int row = 0; row < 20; ++row)
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("K%1ABC").arg(row)));
    window.setCentralWidget(table);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
