/*
 * Fetches the maker's home page, cuts a short version text out of it and, when that text sorts
 * after the program's own, shows a small window offering the download page. checkForUpdate runs
 * the whole chain; the text and address functions before it each do one step on plain strings,
 * without the network. The window frees itself on closing, so the pointer handed back is good only
 * until then.
 */
#include "UpdateCheck.h"

#include "FetchText.h"
#include "platform/ProgramVersion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik
{

namespace
{

const QString kMarker = QStringLiteral("Tarvik ver");

// The face colours of the program's buttons, lighter while the pointer is
// over one; leaving it for the window background restores both. The caption
// is black on the light face whatever the desktop's palette says.
const QString kButtonStyle =
    QStringLiteral("QPushButton { background-color: rgb(170, 197, 255); color: rgb(0, 0, 0);"
                   " border: 1px solid rgb(90, 110, 160);"
                   " padding: 4px 16px; }"
                   "QPushButton:hover { background-color: rgb(150, 190, 255); }");

} // namespace

QString ownVersionText()
{
    return QString::fromLatin1(kVersion);
}

std::optional<QString> webVersionText(const QString &page)
{
    // Only the first marker counts. For a page starting "Tarvik ver 3.12", at is 0 and the marker
    // is 10 characters long, so the cut starts at 11 and gives "3.12".
    const qsizetype at = page.indexOf(kMarker, 0, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    // mid gives fewer characters, or none, where the page ends early.
    return page.mid(at + kMarker.size() + 1, 4);
}

bool isNewerVersion(const QString &webVersion, const QString &ownVersion)
{
    // Equal texts give 0, and an empty one, cut from a page that ends at the marker, sorts below a
    // non-empty version; neither counts as newer.
    return QString::compare(webVersion, ownVersion, Qt::CaseSensitive) > 0;
}

QString updatePromptText(const QString &webVersion)
{
    return QCoreApplication::translate("tarvik::UpdatePrompt",
                                       "A new version of Tarvik is available.") +
           QStringLiteral("\r\n\r\n") +
           QCoreApplication::translate("tarvik::UpdatePrompt", "Download Tarvik %1?")
               .arg(webVersion);
}

QUrl downloadPageAddress(const QString &makerHost)
{
    return QUrl(makerHost + QStringLiteral("/_mgxroot/page_10730.html"));
}

UpdatePrompt::UpdatePrompt(const QString &webVersion, const QUrl &downloadPage, UrlOpener open,
                           QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                              Qt::WindowTitleHint),
      m_label(new QLabel(this)), m_yes(new QPushButton(tr("Yes"), this)),
      m_no(new QPushButton(tr("No"), this))
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A prompt without a parent would otherwise count among the windows that keep the application
    // running, and closing it last could end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(360, 197);
    // frameGeometry includes the title bar and borders, and move places a window by that same
    // outer corner, so the two corners coincide.
    if (mainWindow)
        move(mainWindow->frameGeometry().topLeft());

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_label->setObjectName(QStringLiteral("Label1"));
    // The version comes from the maker's page: shown as it reads.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(updatePromptText(webVersion));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_yes->setObjectName(QStringLiteral("cmdYes"));
    m_no->setObjectName(QStringLiteral("cmdNo"));
    for (QPushButton *button : {m_yes, m_no}) {
        button->setStyleSheet(kButtonStyle);
        button->setAutoDefault(false);
    }

    auto *text = new QHBoxLayout;
    text->addWidget(picture);
    text->addWidget(m_label, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);

    // The lambda keeps its own copies of the address and the opener, since the constructor's
    // arguments are gone by the time of a click. Calling an empty std::function would throw, hence
    // the test.
    connect(m_yes, &QPushButton::clicked, this, [this, downloadPage, open = std::move(open)] {
        if (open)
            open(downloadPage);
        else
            QDesktopServices::openUrl(downloadPage);
        // Closing only schedules the deletion for the event loop, so the lambda and its captures
        // outlive this call.
        close();
    });
    connect(m_no, &QPushButton::clicked, this, &QWidget::close);
}

QString UpdatePrompt::message() const
{
    return m_label->text();
}

UpdatePrompt *checkForUpdate(const QString &makerHost, QWidget *mainWindow, UrlOpener open)
{
    if (makerHost.isEmpty())
        return nullptr;
    const std::optional<QString> version = webVersionText(fetchText(makerHost + u'/'));
    // The marker test has to stand first: without a marker version holds nothing, and reading it
    // would be undefined.
    if (!version || !isNewerVersion(*version))
        return nullptr;
    auto *prompt =
        new UpdatePrompt(*version, downloadPageAddress(makerHost), std::move(open), mainWindow);
    prompt->show();
    return prompt;
}

} // namespace tarvik
