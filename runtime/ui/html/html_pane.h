#pragma once
// A pane that shows an HTML page: a local file (a platform path or a file
// address) or an http(s) address. It renders with QTextBrowser, so no script
// ever runs in it. A page that cannot be shown raises no error: the pane
// shows a short notice in its place (never the previous page, which would
// pass for current) and keeps the target, so that Refresh tries it again.
// A click on a link goes to the desktop's guarded shell open, for addresses
// and for files inside the program folder only (html_links.h); pictures of a
// page come from inside the program folder or the page's own folder.
#include <QTextBrowser>
#include <QUrl>

#include <string>
#include <string_view>

class QNetworkAccessManager;
class QNetworkReply;

namespace kw::rt {

class HtmlPane : public QTextBrowser {
    Q_OBJECT
    Q_PROPERTY(QString LocationURL READ locationText)

public:
    explicit HtmlPane(QWidget* parent = nullptr, std::string_view name = {});
    ~HtmlPane() override;

    // Shows the page; an address loads in the background (navigated tells
    // when it is done).
    void navigate(std::string_view target);
    // What the pane was last told to show.
    const std::string& location() const { return location_; }
    QString locationText() const;
    // True while the page of the last navigation is shown.
    bool showsPage() const { return shown_; }

    Q_INVOKABLE void Navigate(const QString& target);
    // Shows the page again, read afresh.
    Q_INVOKABLE void Refresh() { reload(); }
    void reload() override;

signals:
    // A navigation ended: with the page shown, or with the notice.
    void navigated(bool ok);
    // A link the pane would not open.
    void linkRefused(const QString& href);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void showLocalFile(const std::string& native);
    void startDownload(const QUrl& url);
    void downloaded(QNetworkReply* reply);
    void showHtml(const QString& html, const QUrl& base);
    void showNotice();
    void clicked(const QUrl& link);
    void finish(bool ok);

    std::string location_;
    QUrl page_; // where the page shown came from; its links and pictures resolve against it
    bool shown_ = false;
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* pending_ = nullptr;
};

} // namespace kw::rt
