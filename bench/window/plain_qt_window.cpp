// The floor of the footprint bench: a plain Qt 5 widgets window (a label and
// a button) on the same stack as the agent, doing nothing until it is ended.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plain Qt window"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A plain Qt 5 widgets window")));
    layout->addWidget(new QPushButton(QStringLiteral("Button")));
    window.resize(480, 320);
    window.show();
    return QApplication::exec();
}
