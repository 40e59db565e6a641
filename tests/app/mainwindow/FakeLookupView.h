#pragma once

// A LookupView without widgets: it writes down what the lookup handlers ask
// the window to show, for the lookup-flow tests.

#include "app/LookupView.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <tuple>

namespace tarvik::test
{

class FakeLookupView : public LookupView
{
public:
    struct Row {
        int list = 0;
        int row = -1;
        Flash flash = Flash::NewRecord;
        bool operator==(const Row &) const = default;
    };
    struct Picture {
        QString callsign;
        std::optional<QString> path;
        bool fromThumbnail = false;
    };

    void selectCallsignText() override { ++selections; }
    void focusCallsign() override { ++focusRequests; }
    void setLookupBusy(bool on) override
    {
        busy = on;
        if (on)
            ++busyStarts;
    }
    void showLoginState(bool loggedIn) override { loginStates.append(loggedIn); }
    void showNotice(const QString &text) override
    {
        notices.append(text);
        status = text;
        statusIsNotice = true;
    }
    void showNews(const QString &text) override
    {
        news.append(text);
        status = text;
        statusIsNotice = false;
    }
    void showRow(int n, int row, Flash flash) override { rows.append({n, row, flash}); }
    void refreshListSelector() override { ++selectorRefreshes; }
    void showThumbnail(const QString &file, const QImage &image) override
    {
        thumbnails[file] = image;
    }
    void showPicture(const QString &callsign, const std::optional<QString> &path,
                     bool fromThumbnail) override
    {
        pictures.append({callsign, path, fromThumbnail});
    }

    int selections = 0;
    int focusRequests = 0;
    bool busy = false;
    int busyStarts = 0;
    QList<bool> loginStates;
    QStringList notices;
    QStringList news;
    // The status line as it stands: the last notice or news, and whether
    // it is a failure (red) or news (neutral).
    QString status;
    bool statusIsNotice = false;
    QList<Row> rows;
    int selectorRefreshes = 0;
    QMap<QString, QImage> thumbnails;
    QList<Picture> pictures;
};

} // namespace tarvik::test
