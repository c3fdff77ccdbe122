#pragma once
// An X server of the test's own (Xvfb on a free display number, no window manager), for
// tests that need a real X server: the real platform plugin, the platform theme of a
// desktop, window geometry as the server has it. Made before the application object.

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Starts Xvfb with one screen of `size` and makes it this process's DISPLAY. Returns why
    // it could not, or an empty text.
    QString start(const QSize &size)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed");
        int fds[2];
        if (::pipe(fds) != 0)
            return QStringLiteral("no pipe");
        // Xvfb writes the display number it took to the descriptor given.
        m_xvfb.setProgram(xvfb);
        m_xvfb.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_xvfb.setChildProcessModifier([fds] {
            ::close(fds[0]);
            // The server ends with the test, also when the test is killed or aborts.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        });
        m_xvfb.start();
        ::close(fds[1]);
        if (!m_xvfb.waitForStarted(10000)) {
            ::close(fds[0]);
            return QStringLiteral("Xvfb did not start");
        }
        QByteArray number;
        QElapsedTimer waited;
        waited.start();
        while (!number.endsWith('\n') && waited.elapsed() < 20000) {
            pollfd p {fds[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                continue;
            char c = 0;
            if (::read(fds[0], &c, 1) != 1)
                break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.endsWith('\n'))
            return QStringLiteral("Xvfb gave no display number");
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        qputenv("DISPLAY", m_display.toLatin1());
        return QString();
    }

    void stop()
    {
        if (m_xvfb.state() == QProcess::NotRunning)
            return;
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000))
            m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
    }

    QString display() const { return m_display; }

    // The outer geometry of a top-level window as the X server has it (xwininfo), or an
    // empty rectangle.
    static QRect geometryOf(quintptr windowId)
    {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(windowId)});
        if (!xwininfo.waitForFinished(10000))
            return {};
        const QString text = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
        const auto value = [&](const char *label) {
            const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QString::fromLatin1(label)));
            return re.match(text).captured(1).toInt();
        };
        return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
    }

    // The values of a window's property as the X server has it (xprop), e.g. "0x1400008"
    // for WM_TRANSIENT_FOR or "0x3, 0x26, 0x1e, 0x0, 0x0" for _MOTIF_WM_HINTS; empty when the
    // window has no such property.
    static QStringList propertyOf(quintptr windowId, const QString &name)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(windowId), name});
        if (!xprop.waitForFinished(10000))
            return {};
        const QString text = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const qsizetype hash = text.indexOf(QLatin1Char('#'));
        const qsizetype at = equals >= 0 ? equals : hash;
        if (at < 0)
            return {};
        QStringList values = text.mid(at + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString &value : values)
            value = value.trimmed().remove(QStringLiteral("window id # "));
        return values;
    }

private:
    QProcess m_xvfb;
    QString m_display;
};
