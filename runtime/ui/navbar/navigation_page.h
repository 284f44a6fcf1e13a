#pragma once
// One page of the navigation bar: its name (objectName), the caption its
// buttons and the bar's title show, a large (24-pixel) and a small (16-pixel)
// picture, a Tag, and whatever the screen puts on it (its tree).
#include <QIcon>
#include <QWidget>

namespace kw::rt {

class NavigationPage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Picture READ picture WRITE setPicture)
    Q_PROPERTY(QString SmallPicture READ smallPicture WRITE setSmallPicture)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)

public:
    explicit NavigationPage(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Picture files are platform paths; a file that is missing or holds no
    // picture leaves the button without one.
    QString picture() const { return picture_; }
    void setPicture(const QString& file);
    QString smallPicture() const { return smallPicture_; }
    void setSmallPicture(const QString& file);
    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // Pictures given directly rather than by file.
    void setLargeIcon(const QIcon& icon);
    void setSmallIcon(const QIcon& icon);
    QIcon largeIcon() const { return large_; }
    // The small picture, or the large one when there is none.
    QIcon smallIcon() const { return small_.isNull() ? large_ : small_; }

signals:
    // The caption or a picture changed: the buttons show it.
    void changed();

private:
    QString caption_;
    QString picture_;
    QString smallPicture_;
    QString tag_;
    QIcon large_;
    QIcon small_;
};

} // namespace kw::rt
