// SPDX-License-Identifier: MIT
#include "dialogs/AboutDlg.h"

#include <memory>

#include <QLabel>
#include <QPainter>

#include "dialogs/BitmapResources.h"
#include "dialogs/CreditLines.h"
#include "dialogs/CreditsCtrl.h"
#include "fractals/FractalCatalog.h"
#include "fractals/VonKochView.h"
#include "hosting/ViewWindow.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/QtBusyWait.h"
#include "qtplatform/Text.h"
#include "resources/AboutTemplate.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "widgets/LinkCtrl.h"

namespace {

// The dialog font stands in for the template's 8-point "MS Shell Dlg": 11 pixels is 8 points
// at 96 dots per inch.
constexpr const char* kDialogFontFamily = "Liberation Sans";
constexpr int kDialogFontPixels = 11;
// Liberation Sans, like Arial, has 2048 units to the em and a cell of 1854 + 434 units: a
// font asked for by its cell height gets this share of it as its em.
constexpr double kEmPerCell = 2048.0 / (1854.0 + 434.0);
// Where the message box of a missing credit bitmap takes its caption from: it names none.
constexpr const char* kPlainMessageCaption = "Error";

QRect ToQRect(const CRect& rc) {
    return QRect(rc.left, rc.top, rc.Width(), rc.Height());
}

QColor ToQColor(COLORREF cr) {
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// The credit lines given, or the program's own for none.
std::vector<std::string> CreditsOrOurs(std::vector<std::string> lines) {
    if (lines.empty()) {
        for (const char* pszLine : CreditLines()) {
            lines.emplace_back(pszLine);
        }
    }
    return lines;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent, CAboutSources sources)
    : QDialog(pParent)
    , m_credits(CreditsOrOurs(sources.credits),
                [](char chFormat) { return CreditFormatOf(chFormat).nHeight; })
    , m_sources(std::move(sources)) {
    if (!m_sources.loadBitmap) {
        m_sources.loadBitmap = LoadBitmapResource;
    }
    m_creditsTimer.setInterval(kCreditsPeriodMs);
    connect(&m_creditsTimer, &QTimer::timeout, this, [this] { OnTimer(kCreditsTimer); });
    CreateControls();
    OnInitDialog();
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::CreateControls() {
    QFont font(QString::fromLatin1(kDialogFontFamily));
    font.setPixelSize(kDialogFontPixels);
    setFont(font);
    m_controls.Build(*this, AboutTemplate(), kEightPointDialogUnits,
                     [this](const CDialogControlData& control, const QRect& rc) {
                         return CreateOwnControl(control.nID, rc);
                     });
}

QWidget* CAboutDlg::CreateOwnControl(int nID, const QRect& rc) {
    switch (nID) {
    case IDC_CREDITS:
        m_pCreditsCtrl = new CCreditsCtrl(this);
        m_pCreditsCtrl->Place(rc);
        return m_pCreditsCtrl;
    case IDC_KOCH_VIEW:
        return CreateKochView(rc);
    default:
        return nullptr;
    }
}

QWidget* CAboutDlg::CreateKochView(const QRect& rc) {
    auto pView = std::make_unique<CVonKochView>();
    // Its copies draw the snowflake off the dialog's thread.
    pView->SetCreateFunction(FindFractal("koch")->pfnCreate);
    m_pKochView = pView.get();
    // The stored record, drawn; the store and the ribbon are left alone.
    auto* pHost = new CViewWindow(std::move(pView), kStoredPictureHosting, this);
    pHost->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    pHost->setGeometry(rc);
    return pHost;
}

QWidget* CAboutDlg::GetDlgItem(int nID) const {
    return m_controls.Find(nID);
}

bool CAboutDlg::OnInitDialog() {
    GatherSystemInfo();
    // The names come from the system, in its own encoding, not the program's code page.
    const struct {
        int nID;
        const char* pszPrefix;
        const std::string& strValue;
    } lines[] = {{IDC_LOGIN_NAME, "Login Name: ", m_strLoginName},
                 {IDC_COMPUTER_NAME, "Computer Name: ", m_strComputerName},
                 {IDC_IP_ADDRESS, "TCP/IP Address: ", m_strIPAddress}};
    for (const auto& line : lines) {
        m_controls.Item<QLabel>(line.nID)->setText(FromAnsi(line.pszPrefix) +
                                                   QString::fromLocal8Bit(line.strValue));
    }
    const struct {
        int nID;
        const char* pszURL;
    } links[] = {{IDC_MAIL_LINK, kMakerMailLink}, {IDC_WEB_LINK, kMakerSite}};
    for (const auto& link : links) {
        auto* pLink = m_controls.Item<CLinkCtrl>(link.nID);
        pLink->SetURL(link.pszURL);
        pLink->SetURLPrefix("");
        pLink->SetTooltip("", false);
        pLink->SetFailureHandler([](int nCode) { AfxMessageBox(ShellErrorMessage(nCode), MB_OK); });
    }

    m_credits.Start();

    m_rcCredits = CRect{0, 0, m_pCreditsCtrl->width(), m_pCreditsCtrl->height()};
    const QPoint topLeft = m_pCreditsCtrl->mapTo(this, QPoint(0, 0));
    m_rcCreditsInDialog = CRect{topLeft.x(), topLeft.y(), topLeft.x() + m_rcCredits.Width(),
                                topLeft.y() + m_rcCredits.Height()};
    m_creditsTimer.start();

    m_controls.Item<CViewWindow>(IDC_KOCH_VIEW)->OnInitialUpdate();
    m_pKochView->ComputeDrawingRects();
    // The first paint: the whole credits area grey at once.
    PaintCredits();
    return true;
}

void CAboutDlg::GatherSystemInfo() {
    CQtBusyWait busyWait;
    const CBusyWaitScope scope(&busyWait);
    const CWaitCursor wait;
    const CSystemInfo info = ::GatherSystemInfo(m_sources.system);
    m_strComputerName = info.strComputerName;
    m_strIPAddress = info.strIPAddress;
    m_strLoginName = info.strLoginName;
}

QFont CAboutDlg::MakeCreditFont(int nHeight, int nWeight, bool bItalic, bool bUnderline) {
    QFont font(QString::fromLatin1(kDialogFontFamily));
    font.setPixelSize(qMax(1, qRound(nHeight * kEmPerCell)));
    font.setWeight(QFont::Weight(qBound(1, nWeight, 1000)));
    font.setItalic(bItalic);
    font.setUnderline(bUnderline);
    font.setStrikeOut(false);
    return font;
}

void CAboutDlg::OnTimer(UINT nIDEvent) {
    if (nIDEvent != kCreditsTimer || m_credits.IsStopped()) {
        return;
    }
    if (m_credits.Tick()) {
        m_imgCreditLine = QImage();
    }
    m_pCreditsCtrl->ScrollUp();
    PaintCredits();
}

void CAboutDlg::KillTimer(UINT nIDEvent) {
    if (nIDEvent == kCreditsTimer) {
        m_creditsTimer.stop();
    }
}

void CAboutDlg::PaintCredits() {
    if (m_credits.IsStopped()) {
        return;
    }
    const CCreditsRoll::EShow show = m_credits.Show();
    if (show == CCreditsRoll::EShow::NewBitmap) {
        const std::string strName = m_credits.LineText();
        m_bmpCredit = m_sources.loadBitmap(strName);
        if (m_bmpCredit.isNull()) {
            StopCredits(strName);
            return;
        }
        m_nBitmapX = m_rcCredits.right - m_rcCredits.Width() / 2 - m_bmpCredit.width() / 2;
        m_credits.StartBitmap(m_bmpCredit.height());
    } else if (show == CCreditsRoll::EShow::Text && m_imgCreditLine.isNull()) {
        m_imgCreditLine = RenderCreditLine(CreditFormatOf(m_credits.LineFormat()));
    }

    // The whole area the first time, then only the bottom row the last scroll uncovered.
    const bool bWhole = m_credits.TakeFirstPaint();
    const int nScrolled = m_credits.m_nScrolled;
    const QRect rcLine(m_rcCredits.left, m_rcCredits.bottom - nScrolled, m_rcCredits.Width(),
                       nScrolled);
    m_pCreditsCtrl->PaintRows(bWhole, [&](QPainter& painter) {
        painter.fillRect(ToQRect(m_rcCredits), ToQColor(kCreditsGrey));
        if (show == CCreditsRoll::EShow::Text) {
            painter.drawImage(rcLine.topLeft(), m_imgCreditLine,
                              QRect(0, 0, rcLine.width(), rcLine.height()));
        } else if (m_credits.ShowsBitmapRows()) {
            // The bitmap's first nScrolled rows fill the line, its last column stretched
            // over by one; the rows above were drawn on earlier ticks and scrolled up since.
            const int w = m_bmpCredit.width();
            painter.drawImage(QRect(m_nBitmapX, rcLine.top(), w, nScrolled), m_bmpCredit,
                              QRect(0, 0, qMax(w - 1, 1), nScrolled));
        }
    });
    m_credits.EndPaint();
    if (!m_credits.m_bBitmapLine) {
        m_bmpCredit = QImage();
    }
}

QImage CAboutDlg::RenderCreditLine(const CCreditFormat& format) const {
    // The line as the credits show it, drawn once: its text without the format character,
    // centred, on a single line, top-aligned, over the credits' grey. Each tick copies the
    // row of it the tick uncovers.
    QImage line(m_rcCredits.Width(), format.nHeight, QImage::Format_RGB32);
    if (line.isNull()) {
        return line;
    }
    line.fill(ToQColor(kCreditsGrey));
    QPainter painter(&line);
    painter.setFont(MakeCreditFont(format.nHeight, format.nWeight, false, format.bUnderline));
    painter.setPen(ToQColor(format.crText));
    painter.drawText(line.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     FromAnsi(m_credits.LineText()));
    return line;
}

void CAboutDlg::StopCredits(const std::string& strBitmap) {
    // Stopped before the message shows, so that no tick runs while it waits; and for good,
    // so that the message is never shown again.
    KillTimer(kCreditsTimer);
    m_credits.Stop();
    MessageBoxWithCaption("Could not find bitmap resource \"" + strBitmap +
                              "\". Be sure to assign the bitmap a QUOTED resource name",
                          kPlainMessageCaption, MB_OK);
}
