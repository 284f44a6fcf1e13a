#pragma once
// The HTTP client object the HTTP session form hands to the transfer
// programs as its member oftp, on the program's libcurl set-up (web_post.h):
// http and https only, certificates always checked, time-outs.
//
// Get and the posts keep the answer in StatusCode and ResponseText and
// answer true only for a success status (2xx); Download writes the answer's
// body under a hidden name and renames it when complete, so a cut transfer or
// an error status leaves no file. Fields and files added for a post are
// used by the next post only.
#include "runtime/net/transfer_object.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kw::rt {

class HttpClient : public TransferObject {
    Q_OBJECT
    Q_PROPERTY(int StatusCode READ statusCode)
    Q_PROPERTY(QByteArray ResponseText READ responseText)

public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    int statusCode() const { return status_; }
    QByteArray responseText() const { return body_; }

    Q_INVOKABLE bool Get(const QString& url);
    Q_INVOKABLE bool Download(const QString& url, const QString& localFile);

    Q_INVOKABLE void AddField(const QString& name, const QString& value);
    // A file part of a multipart post, read when the post runs.
    Q_INVOKABLE bool AddFile(const QString& name, const QString& localFile);
    Q_INVOKABLE void ClearFields();
    Q_INVOKABLE bool PostMultipart(const QString& url);
    Q_INVOKABLE bool PostForm(const QString& url); // URL-encoded fields

private:
    struct Part {
        std::string name;
        std::string value; // the text, or the native path of a file
        bool file = false;
    };

    bool start(const std::string& url, bool followRedirects);
    bool run(const std::string& what, const std::string& url);
    static size_t onBody(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<class CurlEasy> easy_;
    class StagedFile* sink_ = nullptr; // Download's file while it runs
    std::vector<Part> parts_;
    QByteArray body_;
    int status_ = 0;
    bool bodyTooLong_ = false;
};

} // namespace kw::rt
