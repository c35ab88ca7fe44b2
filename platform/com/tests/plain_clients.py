#!/usr/bin/python3
"""Clients that know nothing of the project: each creates an object through the factory on the
server's well-known name (the bus starts the server when nobody owns it) and releases it at once,
in a loop. Meanwhile other clients open and close bus connections, so the bus sends every
server a stream of NameOwnerChanged signals, as on a busy desktop. Prints the number of calls
that failed and the first few errors."""
import multiprocessing
import sys

import dbus


def pairs(name, factory_path, count, queue):
    bus = dbus.SessionBus(private=True)
    errors = []
    for _ in range(count):
        try:
            create = dbus.lowlevel.MethodCallMessage(name, factory_path, "com.korvel.ClassFactory", "CreateInstance")
            reply = bus.send_message_with_reply_and_block(create, 60000)
            # The object lives in the process that answered: the release goes there.
            bus.call_blocking(reply.get_sender(), reply.get_args_list()[0], "com.korvel.Object", "Release", "", (),
                              timeout=60)
        except dbus.DBusException as e:
            errors.append("%s: %s" % (e.get_dbus_name(), e.get_dbus_message()))
    bus.close()
    queue.put(errors)


def churn(done):
    while not done.is_set():
        dbus.SessionBus(private=True).close()


def main():
    name, factory_path, clients, count = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    queue = multiprocessing.Queue()
    workers = [multiprocessing.Process(target=pairs, args=(name, factory_path, count, queue)) for _ in range(clients)]
    done = multiprocessing.Event()
    churners = [multiprocessing.Process(target=churn, args=(done,)) for _ in range(3)]
    for c in churners:
        c.start()
    for w in workers:
        w.start()
    errors = [e for _ in workers for e in queue.get()]
    for w in workers:
        w.join()
    done.set()
    for c in churners:
        c.join()
    print("errors: %d" % len(errors))
    for e in errors[:5]:
        print(e)


if __name__ == "__main__":
    main()
