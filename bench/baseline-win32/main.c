/* The yardstick for the Windows program under Wine: the same window written
 * directly on the Windows API, with the same common controls at the same
 * places and the same fonts, and one handler: Button1 sets Label1's text.
 * Page two's controls are made hidden, as the page control would have them.
 * With "--print-layout" it prints where the controls that the benchmark
 * clicks stand in the client area, and exits. */
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
/* After windows.h, whose types it uses. */
#include <commctrl.h>
#include <stdio.h>
#include <string.h>

/* Builds a fixed-size window out of plain child controls, then either prints five of their
   positions or runs the message loop until the window is closed. WinMain registers the classes,
   makes the fonts and creates the controls in that order, because each step uses what the one
   before made. The controls talk back through WindowProc, which tells them apart by these ids. An
   id therefore stands for a text colour as much as for a control, and several labels share ID_RED. */
enum { ID_BUTTON1 = 100, ID_LABEL1, ID_RED, ID_PURPLE, ID_FUCHSIA, ID_TEAL, ID_PLAIN };

/* Kept outside WinMain because the click handler in WindowProc writes to it. */
static HWND label1;
/* A control keeps using the font handle it was sent and does not copy it, so these must live as
   long as the controls do. */
static HFONT fontWindow, font19, font19Bold, font16Bold, font32;

/* A negative height asks for the height of the characters without the internal leading, so -19
   gives 19-pixel letters, where 19 would mean the whole cell. */
static HFONT MakeFont(int height, BOOL bold) {
  return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

/* NAME LEFT TOP WIDTH HEIGHT of a control, in the client area of form. */
static void PrintPlace(HWND form, const char* name, HWND hwnd) {
  RECT rc;
  GetWindowRect(hwnd, &rc);
  /* The RECT is passed as two POINTs, its corners, and both move from screen to client
     coordinates. The tab control made at 24, 24 with size 681 by 393 therefore prints as "24 24
     681 393". */
  MapWindowPoints(NULL, form, (POINT*)&rc, 2);
  printf("%s %ld %ld %ld %ld\n", name, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

static HWND Make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y,
                 int w, int h, int id, HFONT font) {
  /* For a child window the menu argument carries the control's id, which comes back in WM_COMMAND
     and from GetDlgCtrlID. */
  HWND hwnd = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                              (HMENU)(INT_PTR)id, GetModuleHandleW(NULL), NULL);
  /* Without this message the control would draw in the system font. FALSE asks for no redraw, as
     the form is still hidden. */
  SendMessageW(hwnd, WM_SETFONT, (WPARAM)font, FALSE);
  return hwnd;
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      /* The low word is the control's id and the high word its notification code, so other
         notifications from the button are ignored. */
      if (LOWORD(wp) == ID_BUTTON1 && HIWORD(wp) == BN_CLICKED)
        SetWindowTextW(label1, L"Ты нажал на кнопку! Молодец!!!");
      return 0;
    /* A control asks its parent for colours just before it draws: wp is its device context, lp its
       window, and the returned brush fills its background. */
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      HDC dc = (HDC)wp;
      switch (GetDlgCtrlID((HWND)lp)) {
        case ID_RED:
          SetTextColor(dc, RGB(255, 0, 0));
          break;
        case ID_PURPLE:
          SetTextColor(dc, RGB(128, 0, 128));
          break;
        case ID_FUCHSIA:
          SetTextColor(dc, RGB(255, 0, 255));
          break;
        case ID_TEAL:
          SetTextColor(dc, RGB(0, 128, 128));
          break;
        default:
          SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
          break;
      }
      if (msg == WM_CTLCOLOREDIT) return (LRESULT)GetSysColorBrush(COLOR_WINDOW);
      /* The background behind the letters must match the brush, or the text would stand in boxes
         of another colour. System colour brushes belong to the system and are not deleted. */
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return (LRESULT)GetSysColorBrush(COLOR_BTNFACE);
    }
    case WM_DESTROY:
      /* Posts the message on which GetMessageW returns 0, which ends the loop in WinMain. */
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show) {
  (void)previous;
  INITCOMMONCONTROLSEX icc;
  icc.dwSize = sizeof icc;
  /* The tab, track bar and up-down classes must be registered before Make asks for them, or their
     creation fails. */
  icc.dwICC = ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS;
  InitCommonControlsEx(&icc);
  WNDCLASSW wc = {0};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  /* The class takes a system colour index in place of a brush, plus one so that index 0 is not
     read as no brush. */
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"BaselineForm";
  RegisterClassW(&wc);

  fontWindow = MakeFont(-11, FALSE);
  font19 = MakeFont(-19, FALSE);
  font19Bold = MakeFont(-19, TRUE);
  font16Bold = MakeFont(-16, TRUE);
  font32 = MakeFont(-32, FALSE);

  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame = {0, 0, 730, 441};
  /* The rectangle starts as the client area and grows by the borders and caption. Its left and top
     turn negative, so the outer size is taken from differences. */
  AdjustWindowRect(&frame, style, FALSE);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  /* Centres the window. On a screen 640 pixels wide x would be -45 or less, and the creation below
     uses 0 instead. */
  int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  HWND form = CreateWindowExW(0, L"BaselineForm", L"Тарвелон", style, x < 0 ? 0 : x, y < 0 ? 0 : y,
                              w, h, NULL, NULL, instance, NULL);

  /* The page's controls are children of the form and thus siblings of the tab control, not its
     children. */
  HWND tabs = Make(form, WC_TABCONTROLW, L"", WS_CLIPSIBLINGS, 24, 24, 681, 393, 0, fontWindow);
  TCITEMW item = {0};
  item.mask = TCIF_TEXT;
  item.pszText = L"Вкладка 1";
  SendMessageW(tabs, TCM_INSERTITEMW, 0, (LPARAM)&item);
  item.pszText = L"Вкладка 2";
  SendMessageW(tabs, TCM_INSERTITEMW, 1, (LPARAM)&item);
  RECT page = {0, 0, 681, 393};
  /* Shrinks the control's rectangle to the area below the tabs. The tabs must be in already, since
     their height counts. The result is relative to the control, hence the 24 added to reach form
     coordinates. */
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, (LPARAM)&page);
  int px = 24 + page.left, py = 24 + page.top;

  Make(form, L"STATIC", L"Введи имя в текстовое поле:", 0, px + 8, py + 64, 264, 24, ID_RED,
       font19);
  label1 = Make(form, L"STATIC", L"Нажми слева на кнопку!", 0, px + 168, py + 8, 237, 24, ID_LABEL1,
                font19Bold);
  Make(form, L"STATIC", L"Выбери фон из раскрывающего списка:", 0, px + 8, py + 136, 355, 24,
       ID_RED, font19);
  Make(form, L"STATIC", L"Размер:         Положение:", 0, px + 8, py + 208, 225, 24, ID_RED,
       font19);
  Make(form, L"STATIC", L"Левее                                                        Правее", 0,
       px + 128, py + 272, 238, 13, ID_PLAIN, fontWindow);
  HWND edit1 = Make(form, L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, px + 8, py + 88,
                    289, 32, ID_FUCHSIA, font19);
  /* The field takes a long pasted name whole, as tarvelon.exe's does. */
  SendMessageW(edit1, EM_LIMITTEXT, 0, 0);
  HWND button1 = Make(form, L"BUTTON", L"Нажми", WS_TABSTOP | BS_PUSHBUTTON, px + 8, py + 8, 121,
                      33, ID_BUTTON1, font19);
  /* The height of 200 includes the dropped list; the closed field takes its height from the font. */
  HWND combo = Make(form, L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, px + 8,
                    py + 160, 289, 200, ID_TEAL, font16Bold);
  static const wchar_t* const items[] = {L"Прозрачный", L"Черный", L"Травяной", L"Розовый",
                                         L"Синий"};
  for (int i = 0; i < 5; ++i) SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)items[i]);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  HWND slider = Make(form, TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_AUTOTICKS | TBS_BOTTOM, px + 128,
                     py + 240, 241, 33, 0, fontWindow);
  SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 50));
  SendMessageW(slider, TBM_SETPAGESIZE, 0, 2);
  SendMessageW(slider, TBM_SETPOS, TRUE, 18);
  Make(form, L"BUTTON", L"Заблокировать всё", WS_TABSTOP | BS_AUTOCHECKBOX, px + 400, py + 104, 209,
       25, ID_PLAIN, font19);
  Make(form, L"BUTTON", L"Выбери цвет текста:", BS_GROUPBOX, px + 400, py + 144, 257, 137, ID_PLAIN,
       font19);
  /* WS_GROUP starts the set within which a checked radio button clears the others. The next two
     lack the style and so join it; the group box is just a frame. */
  Make(form, L"BUTTON", L"Белый", WS_GROUP | BS_AUTORADIOBUTTON, px + 416, py + 184, 201, 17,
       ID_PLAIN, font19);
  Make(form, L"BUTTON", L"Желтый", BS_AUTORADIOBUTTON, px + 416, py + 216, 201, 17, ID_PLAIN,
       font19);
  HWND third = Make(form, L"BUTTON", L"Черный", WS_TABSTOP | BS_AUTORADIOBUTTON, px + 416, py + 248,
                    201, 17, ID_PLAIN, font19);
  SendMessageW(third, BM_SETCHECK, BST_CHECKED, 0);
  HWND edit2 = Make(form, L"EDIT", L"14", WS_BORDER | WS_TABSTOP, px + 8, py + 240, 57, 32,
                    ID_PLAIN, font19);
  HWND spin = Make(form, UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ARROWKEYS, px + 65, py + 240, 16,
                   32, 0, fontWindow);
  /* The buddy and the range come before the position, because setting the position writes it into
     the buddy and is held to the range. */
  SendMessageW(spin, UDM_SETBUDDY, (WPARAM)edit2, 0);
  SendMessageW(spin, UDM_SETRANGE32, 8, 24);
  SendMessageW(spin, UDM_SETPOS32, 0, 14);
  Make(form, L"BUTTON", L"Внизу/вверху", WS_TABSTOP | BS_AUTOCHECKBOX, px + 400, py + 72, 225, 25,
       ID_PLAIN, font19);
  /* Page two, hidden while page one is shown. */
  HWND p2[3];
  p2[0] = Make(form, L"STATIC", L"А здесь элементов управления нет!!!", 0, px + 64, py + 120, 521,
               37, ID_PURPLE, font32);
  p2[1] = Make(form, L"STATIC", L"Программа для учеников. Автор: команда Тарвелон", 0, px + 384,
               py + 352, 287, 13, ID_PLAIN, fontWindow);
  p2[2] = Make(form, L"BUTTON", L"OK", WS_TABSTOP | BS_PUSHBUTTON, px + 280, py + 168, 75, 25,
               ID_PLAIN, fontWindow);
  /* Make creates each control visible, so these are hidden afterwards, while the form itself is
     still hidden. */
  for (int i = 0; i < 3; ++i) ShowWindow(p2[i], SW_HIDE);

  /* The positions are final once the controls exist, so they can be printed without showing the
     form. */
  if (strstr(command, "--print-layout")) {
    PrintPlace(form, "PageControl1", tabs);
    PrintPlace(form, "Edit1", edit1);
    PrintPlace(form, "Button1", button1);
    PrintPlace(form, "ComboBox1", combo);
    PrintPlace(form, "TrackBar1", slider);
    fflush(stdout);
    return 0;
  }
  ShowWindow(form, show);
  UpdateWindow(form);
  MSG msg;
  /* The comparison with 0 also ends the loop on -1, which GetMessageW returns on an error. */
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    /* Handles Tab and the arrow keys between controls. A message it accepts has already been
       dispatched, so it must not be dispatched again. */
    if (IsDialogMessageW(form, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
