#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private notification service for the window tests: it owns
org.freedesktop.Notifications on the session bus it runs on, writes each
notice it is sent to LOG as one JSON line, and, when an action is named,
answers each notice that offers it by invoking that action, as a click
would. It says it is ready by creating READY.

    notification_service.py LOG READY [ACTION]
"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Service(dbus.service.Object):
    def __init__(self, bus, log, action):
        super().__init__(bus, PATH)
        self.log = log
        self.action = action
        self.last_id = 0

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body", "body-markup"]

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ["test-notices", "kibo tests", "1", "1.2"]

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, icon, summary, body, actions, hints, timeout):
        self.last_id += 1
        notice_id = self.last_id
        with open(self.log, "a", encoding="utf-8") as out:
            out.write(json.dumps({
                "id": notice_id, "app_name": str(app_name), "icon": str(icon),
                "summary": str(summary), "body": str(body),
                "actions": [str(a) for a in actions],
                "hints": {str(k): str(v) for k, v in hints.items()},
            }) + "\n")
        if self.action and self.action in actions:
            GLib.timeout_add(200, self.invoke, notice_id)
        return dbus.UInt32(notice_id)

    def invoke(self, notice_id):
        self.ActionInvoked(dbus.UInt32(notice_id), self.action)
        return False

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, notice_id):
        self.NotificationClosed(notice_id, dbus.UInt32(3))

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, notice_id, action):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, notice_id, reason):
        pass


def main():
    log, ready = sys.argv[1], sys.argv[2]
    action = sys.argv[3] if len(sys.argv) > 3 else ""
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    Service(bus, log, action)
    open(ready, "w", encoding="utf-8").close()
    GLib.MainLoop().run()
    del name


if __name__ == "__main__":
    main()
