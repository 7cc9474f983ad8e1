// SPDX-License-Identifier: MIT
#include "app/PicturePrinter.h"

#include <new>
#include <optional>
#include <string>

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/MainFrame.h"
#include "app/PictureExport.h"
#include "fractals/FractalCatalog.h"
#include "hosting/ViewWindow.h"
#include "pdf/PainterSink.h"
#include "picture/VectorExport.h"
#include "platform/ui/MessageBox.h"
#include "resources/Resource.h"

namespace {

// The open preview, and whether closing it is to be followed by printing.
QPrintPreviewDialog* g_pPreview = nullptr;
bool g_bPrintAfterPreview = false;

CPrintHooks& Hooks() {
    static CPrintHooks hooks;
    return hooks;
}

// The document takes the curve's name, which the print dialog proposes for "Print to File"
// ("koch.pdf").
void PrepareDefault(QPrinter& printer, const CViewWindow& window) {
    printer.setDocName(QString::fromLatin1(PictureName(&window)));
    if (Hooks().fnPrepare) {
        Hooks().fnPrepare(printer);
    }
}

// Quick Print goes to the default printer without a dialog; with none, only the print
// dialog's "Print to File" is left.
constexpr const char* kNoPrinterMessage =
    "No printer is installed, so Quick Print has nowhere to send the picture.\n"
    "Use Print (Ctrl+P) and choose \"Print to File\" in its dialog to save the picture as a "
    "PDF file.";

bool HasNoPrinter(const QPrinter& printer) {
    return printer.printerName().isEmpty() && printer.outputFileName().isEmpty();
}

// The print command on the window's picture, once the preview is out of the way.
void PrintWindowPicture(CMainFrame& frame, CViewWindow& window, EPrintCommand command);

// The printable area of the printer's page, in the coordinates a painter on it draws in.
QRectF PrintableArea(const QPrinter& printer) {
    return QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
}

bool PrintOrReport(const CPictureDescription& picture, QPrinter& printer) {
    if (!PrintPicture(picture, printer)) {
        AfxMessageBox("The picture could not be printed: the printer cannot be opened.",
                      MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace

CPrintHooks SetPrintHooks(CPrintHooks hooks) {
    CPrintHooks previous = std::move(Hooks());
    Hooks() = std::move(hooks);
    return previous;
}

bool IsInPrintPreview() {
    return g_pPreview != nullptr;
}

bool PaintPicture(const CPictureDescription& picture, QPaintDevice& device,
                  const QRectF& rcTarget) {
    CPainterSink sink(FitSheetInto(device, rcTarget));
    const CVectorPage page = PixelPage(picture.nWidth, picture.nHeight);
    return ExportVector(picture, page, true, sink).strError.empty();
}

bool PrintPicture(const CPictureDescription& picture, QPrinter& printer) {
    return PaintPicture(picture, printer, PrintableArea(printer));
}

void OnPrintPicture(CMainFrame& frame, CViewWindow* pWindow, EPrintCommand command) {
    if (g_pPreview != nullptr) {
        g_bPrintAfterPreview = command != EPrintCommand::Preview;
        g_pPreview->reject();
        return;
    }
    if (pWindow == nullptr) {
        return;
    }
    try {
        PrintWindowPicture(frame, *pWindow, command);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("The picture could not be printed: not enough memory.", MB_OK | MB_ICONERROR);
    }
}

namespace {

void PrintWindowPicture(CMainFrame& frame, CViewWindow& window, EPrintCommand command) {
    const std::optional<CPictureDescription> picture = DescribeWindowPicture(window);
    if (!picture) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    PrepareDefault(printer, window);
    switch (command) {
    case EPrintCommand::Print: {
        bool bAccepted = false;
        if (Hooks().fnPrintDialog) {
            bAccepted = Hooks().fnPrintDialog(printer, &frame);
        } else {
            QPrintDialog dialog(&printer, &frame);
            bAccepted = dialog.exec() == QDialog::Accepted;
        }
        if (bAccepted) {
            PrintOrReport(*picture, printer);
        }
        break;
    }
    case EPrintCommand::QuickPrint:
        if (HasNoPrinter(printer)) {
            AfxMessageBox(kNoPrinterMessage, MB_OK | MB_ICONINFORMATION);
            break;
        }
        PrintOrReport(*picture, printer);
        break;
    case EPrintCommand::Preview: {
        QPrintPreviewDialog dialog(&printer, &frame);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&picture](QPrinter* pPrinter) {
                             PaintPicture(*picture, *pPrinter, PrintableArea(*pPrinter));
                         });
        // The frame's print keys reach the frame's commands while the preview has the input.
        auto* pPrint = new QAction(&dialog);
        pPrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
        QObject::connect(pPrint, &QAction::triggered, &frame,
                         [&frame] { frame.RouteCommand(ID_FILE_PRINT); });
        dialog.addAction(pPrint);
        g_bPrintAfterPreview = false;
        {
            // The preview is known as open exactly while it runs.
            struct CPreviewOpen {
                explicit CPreviewOpen(QPrintPreviewDialog* pDialog) { g_pPreview = pDialog; }
                ~CPreviewOpen() { g_pPreview = nullptr; }
                CPreviewOpen(const CPreviewOpen&) = delete;
                CPreviewOpen& operator=(const CPreviewOpen&) = delete;
            } open(&dialog);
            if (Hooks().fnPreview) {
                Hooks().fnPreview(dialog);
            } else {
                dialog.exec();
            }
        }
        if (g_bPrintAfterPreview) {
            g_bPrintAfterPreview = false;
            OnPrintPicture(frame, &window, EPrintCommand::Print);
        }
        break;
    }
    }
}

} // namespace
