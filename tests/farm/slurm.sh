#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A one-node Slurm cluster on 127.0.0.1 (munged, slurmctld and slurmd with their own key,
# socket, ports, configuration and state in a temporary folder) runs job arrays of the
# renderer: an animation's frames in shards (--shard auto/N) with a job that depends on them
# making the video, and a poster's tiles with a job that depends on them joining the poster.
# The frames and the poster must be what a single run draws, byte for byte. Then a task's
# renderer is killed midway and the array requeued: it must draw the frames that are missing
# and a damaged one, and leave every other frame's file alone.   slurm.sh RENDERER
set -euo pipefail
source "$(dirname "$0")/farm-lib.sh"
farm_begin slurm "${1:?usage: slurm.sh RENDERER}"
for tool in munged mungekey munge slurmctld slurmd sbatch squeue scontrol scancel ffprobe; do
    PATH=$PATH:/usr/sbin command -v "$tool" >/dev/null ||
        farm_fail "$tool is missing: scripts/install-deps.sh farm"
done
# slurmd starts each job as the user who submitted it.
[ "$(id -u)" -eq 0 ] || farm_fail "the Slurm test runs as root, for slurmd"

# --- munge: the key the daemons and commands authenticate with -------------------------------

munge_dir=$farm_dir/munge
mkdir -m 755 "$munge_dir"
socket=$munge_dir/munge.socket
/usr/sbin/mungekey --create --keyfile="$munge_dir/munge.key"
farm_daemon munged "$munge_dir/munged.log" /usr/sbin/munged --foreground \
    --key-file="$munge_dir/munge.key" --socket="$socket" --pid-file="$munge_dir/munged.pid" \
    --log-file="$munge_dir/munged.log" --seed-file="$munge_dir/munged.seed"
farm_wait "munged" 20 munge --socket="$socket" --no-input

# --- slurmctld and slurmd for one node, farm1, on 127.0.0.1 --------------------------------

slurm_dir=$farm_dir/slurm
mkdir -p "$slurm_dir/state" "$slurm_dir/spool"
controller_port="" node_port=""
farm_free_port controller_port
farm_free_port node_port
# No accounting, no cgroups: processes followed through /proc, tasks not bound to cores; the
# node's CPUs given to as many tasks at once (CR_CPU). A job whose dependency has failed is
# cancelled rather than left waiting. A requeued job waits for the credentials it was started
# with to expire: 10 s rather than 2 minutes.
export SLURM_CONF=$slurm_dir/slurm.conf
cat >"$SLURM_CONF" <<EOF
ClusterName=nimbrelfarm
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$socket,cred_expire=10
CredType=cred/munge
StateSaveLocation=$slurm_dir/state
SlurmdSpoolDir=$slurm_dir/spool
SlurmctldPidFile=$slurm_dir/slurmctld.pid
SlurmdPidFile=$slurm_dir/slurmd.pid
SlurmctldLogFile=$slurm_dir/slurmctld.log
SlurmdLogFile=$slurm_dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
DependencyParameters=kill_invalid_depend
SchedulerParameters=sched_interval=1,bf_interval=1
MpiDefault=none
ReturnToService=2
MailProg=/bin/true
NodeName=farm1 NodeAddr=127.0.0.1 NodeHostname=localhost CPUs=$(nproc) State=UNKNOWN
PartitionName=farm Nodes=farm1 Default=YES MaxTime=INFINITE State=UP
EOF
farm_daemon slurmctld "$slurm_dir/slurmctld.out" /usr/sbin/slurmctld -D -f "$SLURM_CONF"
farm_daemon slurmd "$slurm_dir/slurmd.out" /usr/sbin/slurmd -D -N farm1 -f "$SLURM_CONF"
# Jobs still running when the test ends are cancelled before the daemons stop.
farm_stoppers+=("slurm_cancel_all")
slurm_cancel_all() {
    local n
    [ -n "$(squeue -h -o %i 2>/dev/null)" ] || return 0
    scancel --partition=farm
    for ((n = 0; n < 100; n++)); do
        [ -n "$(squeue -h -o %i 2>/dev/null)" ] || return 0
        sleep 0.1
    done
}
slurm_node_idle() {
    scontrol show node farm1 | grep -q 'State=IDLE '
}
farm_wait "slurmctld on 127.0.0.1:$controller_port and slurmd on :$node_port" 60 slurm_node_idle
farm_say "slurmctld on 127.0.0.1:$controller_port, slurmd on :$node_port, $(nproc) CPUs"

# slurm_ended JOB...: none of the jobs is still pending or running.
slurm_ended() {
    [ -z "$(squeue -h -o %i -j "$(IFS=,; echo "$*")")" ]
}

# slurm_wait JOB...: waits for the jobs to end; each of their tasks has to have completed with
# status 0, else its line and its output are printed.
slurm_wait() {
    local line bad=0 file
    farm_wait "jobs $*" 90 slurm_ended "$@"
    while read -r line; do
        if [[ "$line" != *" JobState=COMPLETED "* || "$line" != *" ExitCode=0:0 "* ]]; then
            echo "$line" >&2
            file=$(sed -n 's/.* StdOut=\([^ ]*\).*/\1/p' <<<"$line")
            [ -f "$file" ] && cat "$file" >&2
            bad=1
        fi
    done < <(for job in "$@"; do scontrol --oneliner show job "$job"; done)
    ((bad == 0)) || farm_fail "jobs $* did not all complete"
}

shared=$farm_dir/shared
mkdir -p "$shared/logs" "$shared/tiles" "$shared/pids"
cd "$shared"
farm_draw_singles
farm_draw_slow

# --- frames in an array of shards, then the video; tiles in an array, then the poster --------

# Each task's output in logs/, named by its part.
frames=$(sbatch --parsable --array=0-3 --output=logs/frames-%a.out --wrap \
    "$farm_render --animate zoom.txt --shard auto/4 --skip-existing -o frames/")
video=$(sbatch --parsable --dependency="afterok:$frames" --output=logs/video.out --wrap \
    'ffmpeg -framerate 4 -i frames/frame-%05d.png -pix_fmt yuv420p zoom.mp4')
tile="\$((SLURM_ARRAY_TASK_ID % 3)),\$((SLURM_ARRAY_TASK_ID / 3))/3,2"
tiles=$(sbatch --parsable --array=0-5 --output=logs/tile-%a.out --wrap \
    "$farm_render ${farm_poster[*]} --tile $tile -o tiles/tile-\$SLURM_ARRAY_TASK_ID.png")
poster=$(sbatch --parsable --dependency="afterok:$tiles" --output=logs/poster.out --wrap \
    "$farm_render --join -o poster.png tiles/tile-*.png")
slurm_wait "$frames" "$video" "$tiles" "$poster"

farm_same_frames frames whole
count=$(farm_count_frames whole)
video_frames=$(ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=nb_read_frames -of csv=p=0 zoom.mp4)
[ "$video_frames" = "$count" ] || farm_fail "zoom.mp4 has $video_frames frames, not $count"
farm_say "an array of 4 shards: the single run's $count frames; the job after it: their video"
farm_same_poster poster.png whole.png
farm_say "an array of 6 tiles, joined by the job after it: the poster drawn whole, with its recipe"

# --- a task killed midway and requeued, then the whole array once more ------------------------

# Each task's shell leaves its pid and becomes the renderer.
slow_array() {
    sbatch --parsable --array=0-1 --output="logs/$1-%a.out" --open-mode=truncate --wrap \
        "echo \$\$ >pids/\$SLURM_ARRAY_TASK_ID; exec $farm_render --animate slow.txt \
         --shard auto/2 --skip-existing --threads 1 --progress -o slow/"
}
slow=$(slow_array slow)
farm_wait_file slow/frame-00003.png 60
kill -KILL "$(cat pids/0)" || farm_fail "task 0 ended before it could be killed"
farm_wait "the array $slow" 90 slurm_ended "$slow"
state=$(scontrol --oneliner show job "${slow}_0")
[[ "$state" == *" JobState=FAILED "* ]] || farm_fail "task 0 killed, but: $state"
mapfile -t missing < <(farm_frames_missing slow slow-whole)
((${#missing[@]} > 0)) || farm_fail "task 0 finished before it was killed"
# One of the frames task 0 drew (the odd-numbered files) before it was killed.
damaged="frame-00001.png"
farm_damage "slow/$damaged"
farm_stamps slow >before.txt

scontrol requeue "${slow}_0"
slurm_wait "$slow"
farm_stamps slow >after.txt
farm_check_resumed "the requeued task" "$(printf '%s\n' "${missing[@]}" "$damaged" | sort)" \
    before.txt after.txt logs/slow-0.out
farm_same_frames slow slow-whole
total=$(farm_count_frames slow-whole)
farm_say "task 0 killed with $((total - ${#missing[@]})) of $total frames on disk; requeued, it" \
    "drew the ${#missing[@]} missing and the damaged one, and kept the rest"

# The folder complete, the array run again draws nothing.
again=$(slow_array again)
slurm_wait "$again"
farm_stamps slow >again.txt
cmp -s after.txt again.txt || farm_fail "the array run again over whole frames drew some again"
for task in 0 1; do
    grep -q 'no frame to draw' "logs/again-$task.out" ||
        farm_fail "task $task of the array run again over whole frames does not say it drew none"
done
farm_say "the whole array once more: no frame drawn again"
