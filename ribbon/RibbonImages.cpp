// SPDX-License-Identifier: MIT
#include "ribbon/RibbonImages.h"

#include <utility>

#include <QApplication>
#include <QPainterPath>
#include <QStyle>

#include "widgets/ApplicationIcon.h"
#include "widgets/DrawnIcon.h"

namespace {

// The colour command: a curve colour swatch over a two-colour background.
QIcon ColourIcon() {
    return DrawnIcon([](QPainter& painter) {
        // The gradient runs diagonally across the icon square: the first stop at the top-left
        // corner and the second at the bottom-right.
        QLinearGradient gradient(0, 0, kDrawnIconSize, kDrawnIconSize);
        gradient.setColorAt(0, QColor(225, 225, 225));
        gradient.setColorAt(1, QColor(166, 202, 240));
        painter.setPen(QColor(120, 120, 120));
        painter.setBrush(gradient);
        // Coordinates ending in .5 put a one-wide outline on a whole pixel row, not across two;
        // the other icons use the same offsets.
        painter.drawRoundedRect(QRectF(2.5, 4.5, 27, 23), 3, 3);
        painter.setPen(QPen(QColor(200, 150, 0), 2.5));
        // A flat line that rises to a peak at x 16 and falls back to the same baseline.
        painter.drawPolyline(QPolygonF({{5, 22}, {11, 22}, {16, 11}, {21, 22}, {27, 22}}));
    });
}

// The clipboard command: a board with a sheet of paper clipped to it.
QIcon ClipboardIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(QColor(110, 72, 30));
        painter.setBrush(QColor(176, 122, 60));
        painter.drawRoundedRect(QRectF(5.5, 4.5, 21, 26), 2, 2);
        painter.setPen(QColor(150, 150, 150));
        painter.setBrush(Qt::white);
        // The sheet is drawn after the board, so it lies on top; the clip is drawn after the sheet
        // and overlaps its top edge.
        painter.drawRect(QRectF(8.5, 9.5, 15, 18));
        painter.setPen(QColor(90, 90, 90));
        painter.setBrush(QColor(200, 200, 200));
        painter.drawRoundedRect(QRectF(11.5, 2.5, 9, 5), 1.5, 1.5);
        painter.setPen(QColor(120, 160, 210));
        // Four ruled lines, at y 14, 17, 20 and 23.
        for (int y = 14; y <= 23; y += 3) {
            painter.drawLine(QPointF(11, y + 0.5), QPointF(21, y + 0.5));
        }
    });
}

// Quick print: a small printer.
QIcon PrinterIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(QColor(110, 110, 110));
        painter.setBrush(Qt::white);
        // The paper behind the printer comes first, so the body hides its lower part. The output
        // sheet is drawn after the body, so it shows in front.
        painter.drawRect(QRectF(9.5, 3.5, 13, 10));
        painter.setBrush(QColor(150, 155, 165));
        painter.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(9.5, 19.5, 13, 9));
        painter.setBrush(QColor(80, 200, 80));
        painter.drawEllipse(QPointF(24, 15.5), 1.5, 1.5);
    });
}

// Help: a question mark in a blue disc.
QIcon HelpIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(38, 92, 160));
        // The disc is inset by 2 on every side of the icon square.
        painter.drawEllipse(QRectF(2, 2, kDrawnIconSize - 4, kDrawnIconSize - 4));
        DrawCentredCharacter(painter, QStringLiteral("?"));
    });
}

// The window layout: a window with a pane docked on its left and one along its bottom.
QIcon WindowLayoutIcon() {
    return DrawnIcon([](QPainter& painter) {
        const QRectF rcWindow(2.5, 4.5, 27, 23);
        painter.setPen(QColor(70, 90, 120));
        painter.setBrush(Qt::white);
        painter.drawRect(rcWindow);
        painter.setBrush(QColor(70, 110, 170));
        // A bar 4 high across the top of the window; the left pane starts below it, at y 8.5.
        painter.drawRect(QRectF(2.5, 4.5, 27, 4));
        painter.setBrush(QColor(170, 195, 230));
        painter.drawRect(QRectF(2.5, 8.5, 8, 19));
        // The bottom pane starts where the left pane ends (2.5 + 8 = 10.5) and reaches the
        // window's right edge (10.5 + 19 = 29.5).
        painter.drawRect(QRectF(10.5, 21.5, 19, 6));
    });
}

// Fit: a picture with four arrows pointing out to the corners of its frame.
QIcon FitIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(QColor(70, 90, 120));
        painter.setBrush(QColor(225, 236, 250));
        painter.drawRect(QRectF(3.5, 3.5, 25, 25));
        painter.setPen(QPen(QColor(38, 92, 160), 2));
        painter.setBrush(QColor(38, 92, 160));
        const QPointF centre(16, 16);
        for (const QPointF corner :
             {QPointF(7, 7), QPointF(25, 7), QPointF(7, 25), QPointF(25, 25)}) {
            // For the corner (7, 7), the shaft runs from 16 - 9 * 0.3 = 13.3 out to 7, and back is
            // 9 * 0.25 = 2.25. The head is then the triangle (7, 7), (9.25, 7), (7, 9.25).
            painter.drawLine(centre + (corner - centre) * 0.3, corner);
            const QPointF back = (centre - corner) * 0.25;
            painter.drawPolygon(
                QPolygonF({corner, corner + QPointF(back.x(), 0), corner + QPointF(0, back.y())}));
        }
    });
}

// An arrow, its shaft a line 3.5 wide with round ends: blue or green in a white rim, so that
// it stands out from the light looks' bars, the black one's and a picture under it alike.
void DrawRimmedArrow(QPainter& painter, const QPainterPath& shaft, const QPolygonF& head,
                     const QColor& colour) {
    constexpr double kShaftWidth = 3.5;
    constexpr double kRimWidth = 2.5;
    // Two passes, white first: the white shaft is 3.5 + 2 * 2.5 = 8.5 wide, so after the coloured
    // pass 2.5 of white shows on each side.
    for (const auto& [paint, dRim] :
         {std::pair{QColor(Qt::white), kRimWidth}, std::pair{colour, 0.0}}) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(paint, kShaftWidth + 2 * dRim, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(shaft);
        painter.setBrush(paint);
        // In the white pass the head is outlined with a pen 5 wide and round joins, so the rim
        // goes around the head too; the coloured head is drawn with no pen.
        painter.setPen(dRim > 0 ? QPen(paint, 2 * dRim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                : QPen(Qt::NoPen));
        painter.drawPolygon(head);
    }
}

// Undo and Redo: an arrow bending back to the left, or its mirror image to the right.
QIcon TurnArrowIcon(bool bMirrored) {
    return DrawnIcon([bMirrored](QPainter& painter) {
        // Translating and then scaling by -1 maps each x to the icon size minus x, so Redo draws
        // the same path as Undo, facing right.
        if (bMirrored) {
            painter.translate(kDrawnIconSize, 0);
            painter.scale(-1, 1);
        }
        QPainterPath shaft;
        shaft.moveTo(26, 26);
        // The shaft curves up from the bottom right and ends at x 10, inside the head that spans x
        // 3 to 12, so the shaft's round end is covered by the head.
        shaft.cubicTo(27, 14, 21, 10, 10, 11);
        DrawRimmedArrow(painter, shaft, QPolygonF({{3, 11}, {12, 3}, {12, 19}}),
                        QColor(38, 92, 160));
    });
}

// Export: a picture with an arrow leaving it, to a file of any size.
QIcon ExportIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(QColor(70, 90, 120));
        painter.setBrush(QColor(166, 202, 240));
        painter.drawRect(QRectF(2.5, 6.5, 20, 17));
        painter.setPen(QPen(QColor(200, 150, 0), 2));
        painter.drawPolyline(QPolygonF({{5, 20}, {9, 14}, {13, 18}, {17, 11}, {20, 16}}));
        QPainterPath shaft;
        shaft.moveTo(16, 21);
        // The shaft ends at x 25, inside the head whose base is at x 23, and the arrow crosses the
        // picture's right edge at 22.5.
        shaft.lineTo(25, 21);
        DrawRimmedArrow(painter, shaft, QPolygonF({{30, 21}, {23, 14}, {23, 28}}),
                        QColor(40, 140, 60));
    });
}

// Animate: a strip of film, its three frames a curve growing from one to the next.
QIcon AnimateIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(QColor(60, 60, 60));
        painter.setBrush(QColor(70, 70, 70));
        painter.drawRect(QRectF(1.5, 6.5, 29, 19));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // Seven holes along each edge, at x 3 to 27, all inside the strip, which ends at 30.5.
        for (int i = 0; i < 7; ++i) {
            painter.drawRect(QRectF(3 + i * 4, 8, 2, 1.5));
            painter.drawRect(QRectF(3 + i * 4, 22.5, 2, 1.5));
        }
        // Each curve uses local coordinates 0 to 7 wide on a baseline of y 6. The bump grows from
        // none, to a narrow peak, to a wider and higher one.
        const QPolygonF steps[] = {
            QPolygonF({{0, 6}, {7, 6}}), QPolygonF({{0, 6}, {2.5, 6}, {3.5, 3}, {4.5, 6}, {7, 6}}),
            QPolygonF({{0, 6}, {1.5, 6}, {2, 4}, {3.5, 2}, {5, 4}, {5.5, 6}, {7, 6}})};
        for (int i = 0; i < 3; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(166, 202, 240));
            // Frames at x 2.5, 12 and 21.5, each 8 wide. The curve is shifted by (3 + i * 9.5,
            // 11), so it spans x 3 to 10 inside the first frame, with its baseline at y 17.
            painter.drawRect(QRectF(2.5 + i * 9.5, 10.5, 8, 11));
            painter.setPen(QPen(QColor(200, 150, 0), 1.5));
            painter.drawPolyline(steps[i].translated(3 + i * 9.5, 11));
        }
    });
}

// The gallery: a wall of four small pictures.
QIcon GalleryIcon() {
    return DrawnIcon([](QPainter& painter) {
        const QColor fills[] = {{225, 225, 225}, {166, 202, 240}, {255, 215, 0}, {160, 85, 148}};
        painter.setPen(QColor(90, 90, 90));
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row, so the fourth picture (i = 3) sits at
            // (17.5, 17.5).
            const QRectF rc(2.5 + (i % 2) * 15, 2.5 + (i / 2) * 15, 12, 12);
            painter.setBrush(fills[i]);
            painter.drawRect(rc);
            painter.drawPolyline(
                QPolygonF({rc.bottomLeft() + QPointF(2, -3), rc.center() + QPointF(0, -2),
                           rc.bottomRight() + QPointF(-2, -3)}));
        }
    });
}

// The Grammar pane: a sheet of text lines, and the curve they draw below them.
QIcon GrammarIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(QColor(120, 120, 120));
        painter.setBrush(Qt::white);
        // The top-right corner is cut from (21.5, 2.5) to (27.5, 8.5), giving the sheet a
        // turned-down corner.
        painter.drawPolygon(
            QPolygonF({{5.5, 2.5}, {21.5, 2.5}, {27.5, 8.5}, {27.5, 29.5}, {5.5, 29.5}}));
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        for (const double y : {8.0, 12.0, 16.0}) {
            // The top line stops at x 19; the other two reach 23.
            painter.drawLine(QPointF(9, y), QPointF(y == 8.0 ? 19 : 23, y));
        }
        painter.setPen(QPen(QColor(0, 110, 190), 2));
        painter.drawPolyline(QPolygonF({{8, 25}, {13, 25}, {16.5, 20}, {20, 25}, {25, 25}}));
    });
}

// Images not listed here give QStyle::SP_CustomBase.
QStyle::StandardPixmap StandardPixmapOf(ERibbonImage image) {
    switch (image) {
    case ERibbonImage::New:
        return QStyle::SP_FileIcon;
    case ERibbonImage::Open:
        return QStyle::SP_DialogOpenButton;
    case ERibbonImage::Save:
        return QStyle::SP_DialogSaveButton;
    case ERibbonImage::Exit:
        return QStyle::SP_DialogCloseButton;
    case ERibbonImage::Feedback:
        return QStyle::SP_MessageBoxInformation;
    case ERibbonImage::StatusBar:
        return QStyle::SP_TitleBarNormalButton;
    case ERibbonImage::OutputPane:
        return QStyle::SP_FileDialogDetailedView;
    case ERibbonImage::SmallIcons:
        return QStyle::SP_FileDialogListView;
    case ERibbonImage::LargeIcons:
        return QStyle::SP_DesktopIcon;
    case ERibbonImage::CheckUpdate:
        return QStyle::SP_BrowserReload;
    case ERibbonImage::WebPage:
        return QStyle::SP_DriveNetIcon;
    case ERibbonImage::Support:
        return QStyle::SP_MessageBoxQuestion;
    case ERibbonImage::About:
        return QStyle::SP_FileDialogInfoView;
    case ERibbonImage::PrintPreview:
        return QStyle::SP_FileDialogContentsView;
    default:
        return QStyle::SP_CustomBase;
    }
}

} // namespace

// None gives a null icon, which CRibbonButton turns into a text-only small button. The drawn icons
// don't depend on the style; the remaining images come from the current application style's
// standard icons. QuickPrint and Print share one icon.
QIcon RibbonIcon(ERibbonImage image) {
    switch (image) {
    case ERibbonImage::None:
        return {};
    case ERibbonImage::Application:
        return ApplicationIcon();
    case ERibbonImage::Colour:
        return ColourIcon();
    case ERibbonImage::Clipboard:
        return ClipboardIcon();
    case ERibbonImage::QuickPrint:
    case ERibbonImage::Print:
        return PrinterIcon();
    case ERibbonImage::Help:
        return HelpIcon();
    case ERibbonImage::WindowLayout:
        return WindowLayoutIcon();
    case ERibbonImage::Fit:
        return FitIcon();
    case ERibbonImage::Undo:
        return TurnArrowIcon(false);
    case ERibbonImage::Redo:
        return TurnArrowIcon(true);
    case ERibbonImage::Gallery:
        return GalleryIcon();
    case ERibbonImage::Export:
        return ExportIcon();
    case ERibbonImage::Animate:
        return AnimateIcon();
    case ERibbonImage::Grammar:
        return GrammarIcon();
    default:
        return QApplication::style()->standardIcon(StandardPixmapOf(image));
    }
}
