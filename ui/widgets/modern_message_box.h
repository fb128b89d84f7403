#pragma once

#include <functional>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QScrollArea;

// The agent's frameless, draggable modal message box.
class ModernMessageBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModernMessageBox)

public:
    static inline const QString Info = QStringLiteral("info");
    static inline const QString Warning = QStringLiteral("warning");
    static inline const QString Error = QStringLiteral("error");
    static inline const QString Question = QStringLiteral("question");

    explicit ModernMessageBox(QWidget* parent = nullptr,
                              const QString& title = QStringLiteral("Message"),
                              const QString& text = QString(), const QString& kind = Info,
                              const QStringList& buttons = {});

    static int warning(QWidget* parent, const QString& title, const QString& text);
    static int information(QWidget* parent, const QString& title, const QString& text);
    static int critical(QWidget* parent, const QString& title, const QString& text);
    static bool question(QWidget* parent, const QString& title, const QString& text);

    // A primary button ("ok", "yes", "save", "confirm", "retry"; any case) accepts.
    static bool is_primary(const QString& button_text);

    // Test hook: while set, every box shown modally (the static helpers and
    // exec()) is handed to the responder right after it is shown (already
    // modal, event loop running); the responder answers it, e.g. by clicking a
    // button or calling done(). An empty responder removes the hook.
    using Responder = std::function<void(ModernMessageBox& box)>;
    static void set_test_responder(Responder responder);

    QString kind() const { return kind_; } // the kind row in use ("info" for unknown kinds)
    QString title_text() const { return title_; }
    QString message_text() const { return text_; }
    QString glyph() const;                                   // the icon's glyph
    QList<QPushButton*> buttons() const { return buttons_; } // left to right
    QLabel* icon_label() const { return icon_label_; }
    QLabel* text_label() const { return text_label_; }

    static constexpr int box_width = 420;
    static constexpr int min_height = 260;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_layout(const QStringList& buttons);
    void add_button(const QString& text);
    // Grows the box to show the whole text, up to the screen's height.
    void fit_height();
    // Centres the box on its parent's window, inside that screen's free area.
    void centre_on_parent();

    QString kind_;
    QString title_;
    QString text_;
    QLabel* icon_label_ = nullptr;
    QLabel* text_label_ = nullptr;
    QScrollArea* text_scroll_ = nullptr;
    QList<QPushButton*> buttons_;
};
