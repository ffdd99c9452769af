"""The search provider's files laid out for a session as an install lays them out: the bus's
service file that starts it, GNOME Shell's provider file and KRunner's runner file, made
from the source's templates."""
import os
import re

from desktop import APP_ID
from session import SOURCE_DIR, private_folder

BUS_NAME = f"{APP_ID}.SearchProvider"
OBJECT_PATH = "/" + BUS_NAME.replace(".", "/")
TEMPLATES = os.path.join(SOURCE_DIR, "provider", "resources")
# Each template and where an install puts what it makes, under share/.
FILES = (("search-provider.service.in", f"dbus-1/services/{BUS_NAME}.service"),
         ("search-provider.ini.in", f"gnome-shell/search-providers/{APP_ID}.search-provider.ini"),
         ("krunner-runner.desktop.in", f"krunner/dbusplugins/{APP_ID}.krunner.desktop"))


def install_provider(share, provider):
    """Lays the files out under share, the bus's starting the program provider."""
    values = {"PONDERMILL_APP_ID": APP_ID, "PONDERMILL_SEARCH_PROVIDER_ID": BUS_NAME,
              "PONDERMILL_SEARCH_PROVIDER_PATH": OBJECT_PATH}
    for template, target in FILES:
        with open(os.path.join(TEMPLATES, template)) as file:
            text = re.sub(r"^Exec=\S+", f"Exec={provider}", file.read(), flags=re.MULTILINE)
        text = re.sub(r"@(\w+)@", lambda name: values[name[1]], text)
        path = os.path.join(share, target)
        private_folder(os.path.dirname(path))
        with open(path, "w") as file:
            file.write(text)
